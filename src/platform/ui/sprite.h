#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/render/render_texture.h"
#include "platform/render/texture2d.h"
#include "platform/ui/widget.h"

namespace furrow {

// A filled rectangle, optionally with rounded corners, or a texture tinted by the colour.
//   { "type": "Sprite", "cornerRadius": 12, ...widget fields }
class Sprite : public Widget {
public:
    float cornerRadius = 0.0f;  // reference pixels

    static void Describe(FieldTable<Sprite>& t);

    // Shows a texture instead of the flat colour (kept alive by the sprite).
    void SetTexture(std::shared_ptr<Texture2D> texture) {
        textureSource_ = texture ? std::function<uintptr_t()>([texture] { return texture->nativeHandle(); })
                                 : std::function<uintptr_t()>();
    }
    bool hasTexture() const { return static_cast<bool>(textureSource_); }

    void CollectDraw(UiDrawList& list) const override;

private:
    std::function<uintptr_t()> textureSource_;
};

}  // namespace furrow
