#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/render/render_texture.h"
#include "platform/render/texture2d.h"
#include "platform/ui/widget.h"

namespace furrow {

// Shows an image that changes every frame: a camera's render texture (mirrors, the
// minimap) or a texture the game paints. Without an image it draws its colour as a
// placeholder (headless there is never an image).
//   { "type": "TextureWidget", ...widget fields }
class TextureWidget : public Widget {
public:
    static void Describe(FieldTable<TextureWidget>& t);

    void SetRenderTexture(std::shared_ptr<RenderTexture> texture) {
        source_ = texture ? std::function<uintptr_t()>([texture] { return texture->nativeHandle(); })
                          : std::function<uintptr_t()>();
        hasImage_ = static_cast<bool>(texture);
    }
    void SetTexture(std::shared_ptr<Texture2D> texture) {
        source_ = texture ? std::function<uintptr_t()>([texture] { return texture->nativeHandle(); })
                          : std::function<uintptr_t()>();
        hasImage_ = static_cast<bool>(texture);
    }
    bool hasImage() const { return hasImage_; }

    void CollectDraw(UiDrawList& list) const override;

private:
    std::function<uintptr_t()> source_;
    bool hasImage_ = false;
};

}  // namespace furrow
