#pragma once
#include <memory>

#include "platform/render/render_texture.h"
#include "platform/render/texture2d.h"
#include "platform/ui/widget.h"

namespace furrow {

// Shows an image that changes every frame: a camera's render texture (mirrors, the
// minimap) or a texture the game paints. Without an image (no texture, or one no camera has
// drawn into yet) it draws its colour as a placeholder.
//   { "type": "TextureWidget", ...widget fields }
class TextureWidget : public Widget {
public:
    static void Describe(FieldTable<TextureWidget>& t);

    void SetRenderTexture(std::shared_ptr<RenderTexture> texture) {
        renderTexture_ = std::move(texture);
        texture_ = nullptr;
    }
    void SetTexture(std::shared_ptr<Texture2D> texture) {
        texture_ = std::move(texture);
        renderTexture_ = nullptr;
    }
    bool hasImage() const { return texture_ || renderTexture_; }

    void CollectDraw(UiDrawList& list) const override;

private:
    std::shared_ptr<RenderTexture> renderTexture_;
    std::shared_ptr<Texture2D> texture_;
};

}  // namespace furrow
