#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/content/content_node.h"

namespace furrow {

class GameObject;

// What reading one prefab or scene instance needs besides the values: the place "@path"
// references start from, and the references still to resolve once the tree exists.
class ContentReadContext {
public:
    // Resolve against this instance root ("@" is the root itself, "@A/B" a descendant);
    // null for a scene, where the first name is a root object of the scene.
    GameObject* referenceBase = nullptr;

    // The assign callback returns false when the target lacks what the field needs.
    struct Reference {
        ContentNode node;
        std::string path;
        GameObject* base;
        std::string expected;
        std::function<bool(GameObject*)> assign;
    };
    void DeferReference(const ContentNode& node, const std::string& text, std::string expected,
                        std::function<bool(GameObject*)> assign) {
        references.push_back({node, text, referenceBase, std::move(expected), std::move(assign)});
    }
    std::vector<Reference> references;
};

}  // namespace furrow
