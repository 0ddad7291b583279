#pragma once
#include <memory>

#include "platform/render/device_slot.h"

namespace furrow {

// An image a camera draws into (mirrors, the minimap), then sampled like a texture. It holds
// its size and whether it was drawn; the render device makes its image on first use
// (headless there is none).
class RenderTexture {
public:
    RenderTexture(int width, int height, bool depth = true);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool hasDepth() const { return depth_; }
    // Whether a camera has drawn into it yet: before that there is no image to show.
    bool drawn() const { return drawn_; }
    void MarkDrawn() { drawn_ = true; }

    // Where ReadPixels reads from and what Graphics::Blit draws into when given no target;
    // null means the screen. The caller keeps the texture alive while it is active.
    static RenderTexture* active();
    static void SetActive(RenderTexture* target);

    // For render devices: where the device keeps its copy.
    DeviceSlot& deviceSlot() const { return deviceSlot_; }

private:
    int width_;
    int height_;
    bool depth_;
    bool drawn_ = false;
    mutable DeviceSlot deviceSlot_;
};

}  // namespace furrow
