/*
 * Registers the label's fields for content files and adds its text to the draw list, with size and
 * colour worked out at each call, so changed fields show at the next one.
 */
#include "platform/ui/label.h"

#include "platform/content/component_registry.h"
#include "platform/ui/ui_draw_list.h"

namespace furrow {

void Label::Describe(FieldTable<Label>& t) {
    DescribeBase(t);
    t.Field("text", &Label::text)
        .Field("fontSize", &Label::fontSize)
        .Field("align", &Label::align)
        .Field("valign", &Label::valign)
        .Field("wrap", &Label::wrap);
}

void Label::CollectDraw(UiDrawList& list) const {
    // Panel tweens scale the text with its rect.
    list.AddText(rect(), text, fontSize * childMapping().scale.y, TintedColor(color), {align, valign, wrap});
}

FURROW_REGISTER_COMPONENT(Label)

}  // namespace furrow
