#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/text_align.h"
#include "platform/ui/ui_rect.h"

namespace furrow {

class RenderTexture;
class Texture2D;

// One thing to draw on the HUD, in canvas pixels (reference resolution, y down).
struct UiDrawCommand {
    enum class Kind { Rect, Text, Image };
    Kind kind = Kind::Rect;
    UiRect rect;
    glm::vec4 color{1.0f};  // alpha already multiplied by the widget's effective alpha
    float cornerRadius = 0.0f;
    std::string text;
    float fontSize = 0.0f;
    TextAlign align = TextAlign::Left;
    // An image's pixels: a texture, or what a camera drew into a render texture.
    std::shared_ptr<Texture2D> texture;
    std::shared_ptr<RenderTexture> renderTexture;
    glm::vec2 uv0{0.0f, 1.0f};  // images are stored bottom row first
    glm::vec2 uv1{1.0f, 0.0f};
};

// The HUD of one frame in drawing order, built headless as well, so what would be drawn can
// be checked without a window. The UI renderer turns it into draw calls.
class UiDrawList {
public:
    void AddRect(const UiRect& rect, const glm::vec4& color, float cornerRadius = 0.0f);
    void AddText(const UiRect& rect, const std::string& text, float fontSize, const glm::vec4& color, TextAlign align);
    void AddImage(const UiRect& rect, std::shared_ptr<Texture2D> texture, const glm::vec4& tint);
    void AddImage(const UiRect& rect, std::shared_ptr<RenderTexture> texture, const glm::vec4& tint);
    void Clear() { commands_.clear(); }

    const std::vector<UiDrawCommand>& commands() const { return commands_; }

private:
    std::vector<UiDrawCommand> commands_;
};

}  // namespace furrow
