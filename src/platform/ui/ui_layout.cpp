/*
 * Computes where each active widget lands on the canvas. Run collects the topmost widgets, sorts
 * them by sortOrder and walks the object tree below each; Visit places an object's widgets with
 * Place, stores the result on them and hands a Parent down to the children. The returned list has
 * parents before their children.
 */
#include "platform/ui/ui_layout.h"

#include <algorithm>

#include "platform/scene/world.h"
#include "platform/ui/widget.h"

namespace furrow {

struct UiLayout::Parent {
    UiRect rect;               // the parent's rect in its children's space
    Widget::Mapping mapping;   // children's space -> canvas
    float alpha = 1.0f;
    bool shown = true;
};

namespace {

struct Placed {
    UiRect local;
    Widget::Mapping childMapping;
    UiRect canvas;
};

Placed Place(const Widget& w, const UiRect& parentRect, const Widget::Mapping& parentMapping) {
    const glm::vec2 parentSize = parentRect.size();
    const glm::vec2 refMin = parentRect.min + parentSize * w.anchorMin;
    const glm::vec2 refMax = parentRect.min + parentSize * w.anchorMax;
    // Size adds to the span between the anchors. In a parent 1000 wide, anchors 0 and 1 with size
    // -40 give 960; both anchors at 0.5 with size 200, pivot 0.5 and position 50 give 450 to 650.
    const glm::vec2 size = (refMax - refMin) + w.size;
    const glm::vec2 pivotPos = glm::mix(refMin, refMax, w.pivot) + w.anchoredPosition;
    Placed p;
    p.local.min = pivotPos - size * w.pivot;
    p.local.max = p.local.min + size;
    // The animation scales about the pivot and then shifts: A(x) = pivot + s (x - pivot) + offset.
    const glm::vec2 animShift = pivotPos * (1.0f - w.animScale) + w.animOffset;
    p.childMapping.scale = parentMapping.scale * w.animScale;
    // Applies the animation first, then the parent's mapping. With the pivot at 550 and animScale
    // 0.85 the shift is 82.5, so edges 450 and 650 move to 465 and 635 under an identity parent.
    p.childMapping.offset = parentMapping.scale * animShift + parentMapping.offset;
    p.canvas.min = p.childMapping.Apply(p.local.min);
    p.canvas.max = p.childMapping.Apply(p.local.max);
    return p;
}

}  // namespace

void UiLayout::Visit(Transform& node, const Parent& parent, std::vector<Widget*>& order) {
    GameObject& object = *node.gameObject();
    if (!object.activeInHierarchy() || object.destroyPending()) return;
    // An object without widgets passes these values on unchanged, so its children are laid out
    // against the nearest widget above.
    Parent forChildren = parent;
    bool first = true;
    for (Widget* w : object.GetComponents<Widget>()) {
        const Placed placed = Place(*w, parent.rect, parent.mapping);
        const float alpha = parent.alpha * w->alpha * w->animAlpha;
        const bool shown = parent.shown && w->visible && w->enabled();
        w->SetLayoutResult(placed.local, placed.childMapping, placed.canvas, alpha, shown);
        order.push_back(w);
        // Widgets on one object share the parent's rect, but only the first becomes the frame for
        // the children.
        if (first) {
            forChildren = Parent{placed.local, placed.childMapping, alpha, shown};
            first = false;
        }
    }
    for (Transform* child : node.children()) Visit(*child, forChildren, order);
}

std::vector<Widget*> UiLayout::Run(const World& world, glm::vec2 canvasSize) {
    std::vector<Widget*> roots;
    for (Widget* w : world.FindObjectsOfType<Widget>()) {
        if (w->parentWidget()) continue;
        // Visit handles all widgets of an object together, so listing the object twice would place
        // and return them twice.
        const bool sameObjectListed = std::any_of(roots.begin(), roots.end(),
                                                  [w](Widget* r) { return r->gameObject() == w->gameObject(); });
        if (!sameObjectListed) roots.push_back(w);
    }
    std::stable_sort(roots.begin(), roots.end(), [](Widget* a, Widget* b) { return a->sortOrder < b->sortOrder; });
    Parent canvas;
    canvas.rect = UiRect{glm::vec2(0.0f), canvasSize};
    std::vector<Widget*> order;
    for (Widget* root : roots) Visit(root->transform(), canvas, order);
    return order;
}

}  // namespace furrow
