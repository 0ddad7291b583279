/*
 * Records HUD drawing as a flat list of commands in call order. Each Add method drops what could
 * not be seen, so a call may leave no command behind.
 */
#include "platform/ui/ui_draw_list.h"

namespace furrow {

void UiDrawList::AddRect(const UiRect& rect, const glm::vec4& color, float cornerRadius) {
    if (color.a <= 0.0f) return;
    UiDrawCommand c;
    c.kind = UiDrawCommand::Kind::Rect;
    c.rect = rect;
    c.color = color;
    c.cornerRadius = cornerRadius;
    commands_.push_back(std::move(c));
}

void UiDrawList::AddText(const UiRect& rect, const std::string& text, float fontSize, const glm::vec4& color,
                         TextAlign align) {
    if (color.a <= 0.0f || text.empty()) return;
    UiDrawCommand c;
    c.kind = UiDrawCommand::Kind::Text;
    c.rect = rect;
    c.text = text;
    c.fontSize = fontSize;
    c.color = color;
    // The command has no field for vertical alignment, so the rect passed in has to carry it.
    c.align = align;
    commands_.push_back(std::move(c));
}

void UiDrawList::AddImage(const UiRect& rect, std::shared_ptr<Texture2D> texture, const glm::vec4& tint) {
    if (tint.a <= 0.0f || !texture) return;
    UiDrawCommand c;
    c.kind = UiDrawCommand::Kind::Image;
    c.rect = rect;
    // The command shares ownership, so the texture lives at least until the list is cleared, even
    // if the widget drops it first.
    c.texture = std::move(texture);
    c.color = tint;
    commands_.push_back(std::move(c));
}

void UiDrawList::AddImage(const UiRect& rect, std::shared_ptr<RenderTexture> texture, const glm::vec4& tint) {
    if (tint.a <= 0.0f || !texture) return;
    UiDrawCommand c;
    c.kind = UiDrawCommand::Kind::Image;
    c.rect = rect;
    // An image command has exactly one of texture and renderTexture set.
    c.renderTexture = std::move(texture);
    c.color = tint;
    commands_.push_back(std::move(c));
}

}  // namespace furrow
