/*
 * Draws the texture, the render texture or a plain rectangle, in that order of preference.
 */
#include "platform/ui/texture_widget.h"

#include "platform/content/component_registry.h"
#include "platform/ui/ui_draw_list.h"

namespace furrow {

void TextureWidget::Describe(FieldTable<TextureWidget>& t) { DescribeBase(t); }

void TextureWidget::CollectDraw(UiDrawList& list) const {
    if (texture_) {
        // White leaves the image its own colours; the widget's colour is used only for the
        // placeholder.
        list.AddImage(rect(), texture_, TintedColor(glm::vec4(1.0f)));
    } else if (renderTexture_ && renderTexture_->drawn()) {
        list.AddImage(rect(), renderTexture_, TintedColor(glm::vec4(1.0f)));
    } else {
        list.AddRect(rect(), TintedColor(color));
    }
}

FURROW_REGISTER_COMPONENT(TextureWidget)

}  // namespace furrow
