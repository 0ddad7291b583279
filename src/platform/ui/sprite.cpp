#include "platform/ui/sprite.h"

#include "platform/content/component_registry.h"
#include "platform/ui/ui_draw_list.h"

namespace furrow {

void Sprite::Describe(FieldTable<Sprite>& t) {
    DescribeBase(t);
    t.Field("cornerRadius", &Sprite::cornerRadius);
}

void Sprite::CollectDraw(UiDrawList& list) const {
    const uintptr_t texture = textureSource_ ? textureSource_() : 0;
    // A texture not uploaded yet (headless, or before its first Apply) draws as the flat colour.
    if (texture != 0) {
        list.AddImage(rect(), texture, TintedColor(color));
    } else {
        list.AddRect(rect(), TintedColor(color), cornerRadius * childMapping().scale.x);
    }
}

FURROW_REGISTER_COMPONENT(Sprite)

}  // namespace furrow
