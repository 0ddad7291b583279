/*
 * Draws the widget as one image or one rectangle, depending on whether a texture is set.
 */
#include "platform/ui/sprite.h"

#include "platform/content/component_registry.h"
#include "platform/ui/ui_draw_list.h"

namespace furrow {

void Sprite::Describe(FieldTable<Sprite>& t) {
    DescribeBase(t);
    t.Field("cornerRadius", &Sprite::cornerRadius);
}

void Sprite::CollectDraw(UiDrawList& list) const {
    if (texture_) {
        // The corner radius is not passed on here, so it matters only without a texture.
        list.AddImage(rect(), texture_, TintedColor(color));
    } else {
        list.AddRect(rect(), TintedColor(color), cornerRadius * childMapping().scale.x);
    }
}

FURROW_REGISTER_COMPONENT(Sprite)

}  // namespace furrow
