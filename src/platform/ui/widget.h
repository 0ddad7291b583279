#pragma once
#include <glm/glm.hpp>

#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_rect.h"

namespace furrow {

class UiDrawList;

// Base of every HUD element: where it sits inside its parent widget (or the canvas) and how
// it is tinted. Layout works in pixels of the 1920×1080 reference screen, y down: anchors
// are fractions of the parent rect (0,0 top left, 1,1 bottom right); the pivot is the
// fraction of this rect that anchoredPosition places. With equal anchors, size is the size;
// with stretched anchors, size is added to the stretched span (negative = inset).
//   { "type": "Sprite", "anchorMin": [0.5,1], "anchorMax": [0.5,1], "pivot": [0.5,1],
//     "anchoredPosition": [0,-40], "size": [300,80], "color": [1,1,1,1], "alpha": 1,
//     "visible": true, "blocksPointer": false, "sortOrder": 0 }
// sortOrder orders top-level widgets (higher draws later, on top); children draw after
// their parent in child order.
class Widget : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 size{100.0f, 100.0f};
    glm::vec4 color{1.0f};
    float alpha = 1.0f;
    bool visible = true;
    // Presses on this widget belong to the HUD (the camera ignores them). Controls set it.
    bool blocksPointer = false;
    int sortOrder = 0;

    static void Describe(FieldTable<Widget>& t);
    // Every widget type reads the layout fields first; T is the concrete type.
    template <class T> static void DescribeBase(FieldTable<T>& t) {
        t.Field("anchorMin", Member<T>(&Widget::anchorMin))
            .Field("anchorMax", Member<T>(&Widget::anchorMax))
            .Field("pivot", Member<T>(&Widget::pivot))
            .Field("anchoredPosition", Member<T>(&Widget::anchoredPosition))
            .Field("size", Member<T>(&Widget::size))
            .Field("color", Member<T>(&Widget::color))
            .Field("alpha", Member<T>(&Widget::alpha))
            .Field("visible", Member<T>(&Widget::visible))
            .Field("blocksPointer", Member<T>(&Widget::blocksPointer))
            .Field("sortOrder", Member<T>(&Widget::sortOrder));
    }
    // A base-class member seen as a member of the derived type T (for field tables).
    template <class T, class M, class B> static M T::*Member(M B::*member) { return member; }

    // Sets anchors to stretch over the whole parent (size 0 = exactly the parent rect).
    void StretchToParent();

    // ---- results of the last layout pass (UiSystem) ----
    // Where the widget is on the canvas after animation offsets and scales of it and its parents.
    const UiRect& rect() const { return rect_; }
    // Own alpha times every parent's, times animation fades.
    float effectiveAlpha() const { return effectiveAlpha_; }
    // Active, visible, and every parent widget visible too.
    bool shownInHierarchy() const { return shown_; }

    // Animation layer (panel tweens): applied on top of the layout, about the pivot.
    glm::vec2 animOffset{0.0f};
    float animScale = 1.0f;
    float animAlpha = 1.0f;

    // Adds what this widget looks like to the frame's draw list (nothing by default).
    virtual void CollectDraw(UiDrawList& list) const;
    // True when a press at a canvas point on this widget belongs to the HUD.
    virtual bool CapturesPointer() const { return blocksPointer; }

    // The nearest widget above this one in the object hierarchy, or null.
    Widget* parentWidget() const;

    // Layout internals (UiLayout): the rect inside the parent's layout space before the
    // parent's animation, and the mapping from this widget's space to the canvas.
    struct Mapping {
        glm::vec2 scale{1.0f};
        glm::vec2 offset{0.0f};
        glm::vec2 Apply(glm::vec2 p) const { return p * scale + offset; }
    };
    void SetLayoutResult(const UiRect& local, const Mapping& childMapping, const UiRect& canvasRect, float alphaOut,
                         bool shown);
    const UiRect& localRect() const { return localRect_; }
    const Mapping& childMapping() const { return childMapping_; }

protected:
    glm::vec4 TintedColor(const glm::vec4& base) const;

private:
    UiRect rect_;
    UiRect localRect_;
    Mapping childMapping_;
    float effectiveAlpha_ = 1.0f;
    bool shown_ = false;
};

}  // namespace furrow
