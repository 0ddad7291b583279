/*
 * Walks a model's node tree to find a node by its path of names and to add up triangles, where a
 * part without a mesh counts as zero.
 */
#include "platform/content/model.h"

namespace furrow {

namespace {
int Triangles(const Model::Node& node) {
    int total = 0;
    for (const Model::Part& part : node.parts) total += part.mesh ? part.mesh->triangleCount() : 0;
    for (const Model::Node& child : node.children) total += Triangles(child);
    return total;
}
}  // namespace

Model::Model(std::string file, std::vector<Node> roots) : file_(std::move(file)), roots_(std::move(roots)) {}

// Takes one name per level and keeps the first match, without trying a later sibling of the same
// name. For "Interior/SteeringWheel" the first pass finds Interior among the roots and the second
// searches its children; a missing name returns null at once.
const Model::Node* Model::Find(const std::string& path) const {
    const std::vector<Node>* level = &roots_;
    const Node* found = nullptr;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        found = nullptr;
        for (const Node& node : *level) {
            if (node.name == name) {
                found = &node;
                break;
            }
        }
        if (!found || slash == std::string::npos) return found;
        level = &found->children;
        start = slash + 1;
    }
    return found;
}

int Model::triangleCount() const {
    int total = 0;
    for (const Node& root : roots_) total += Triangles(root);
    return total;
}

}  // namespace furrow
