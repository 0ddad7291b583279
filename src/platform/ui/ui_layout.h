#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace furrow {

class World;
class Widget;
class Transform;

// Places every active widget of the world on the canvas and lists them in drawing order:
// top-level widgets by sortOrder (then creation order), each followed by its subtree in
// child order. The canvas is the window seen in reference pixels (see UiSystem).
class UiLayout {
public:
    static std::vector<Widget*> Run(const World& world, glm::vec2 canvasSize);

private:
    struct Parent;
    static void Visit(Transform& node, const Parent& parent, std::vector<Widget*>& order);
};

}  // namespace furrow
