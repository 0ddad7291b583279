#pragma once
#include <memory>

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
    void SetTexture(std::shared_ptr<Texture2D> texture) { texture_ = std::move(texture); }
    bool hasTexture() const { return texture_ != nullptr; }

    void CollectDraw(UiDrawList& list) const override;

private:
    std::shared_ptr<Texture2D> texture_;
};

}  // namespace furrow
