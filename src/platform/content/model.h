#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace furrow {

// A 3-D model read once from a glTF binary file (`.glb`) of the content folder, already in
// the game's axes (x right, y up, z forward), its colours in the game's display terms. It
// is a tree of named nodes, each with its local pose and the parts it draws: one mesh and
// material per glTF primitive. Meshes are shared by every object made from the model, so
// spawning a machine uploads nothing twice. A prefab object takes a model with
// `"model": "Models/tractor0"`; the nodes become its child objects (see prefab.h).
class Model {
public:
    struct Part {
        std::shared_ptr<Mesh> mesh;
        Material material;
    };
    struct Node {
        std::string name;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        std::vector<Part> parts;
        std::vector<Node> children;
    };

    Model(std::string file, std::vector<Node> roots);

    // The file as content names it ("Models/tractor0.glb"), for messages.
    const std::string& file() const { return file_; }
    const std::vector<Node>& roots() const { return roots_; }
    // A node by slash-separated path of names from the roots ("Interior/SteeringWheel").
    const Node* Find(const std::string& path) const;
    int triangleCount() const;

private:
    std::string file_;
    std::vector<Node> roots_;
};

}  // namespace furrow
