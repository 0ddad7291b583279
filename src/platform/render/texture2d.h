#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/device_slot.h"

namespace furrow {

// An RGBA8 image with its pixels kept on the CPU. Set pixels, then Apply(): the render
// device sends the changed image to the GPU when it next draws it (headless only the CPU
// copy exists). Colours are 0..1 floats.
class Texture2D {
public:
    enum class Filter { Point, Bilinear };
    enum class Wrap { Repeat, Clamp };

    Texture2D(int width, int height);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // Reads a PNG from the content folder ("Textures/wheat.png"); throws ContentError.
    static std::shared_ptr<Texture2D> LoadFromContent(const std::string& relativeFile);
    // Reads a PNG file (a screenshot, a player's picture); throws ContentError.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::string& file);
    // A shared 1×1 texture of the given colour, useful as a default slot value.
    static std::shared_ptr<Texture2D> Solid(const glm::vec4& colour);

    int width() const { return width_; }
    int height() const { return height_; }

    // Out-of-range coordinates are clamped to the edge.
    glm::vec4 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const glm::vec4& colour);
    // Row by row from the bottom-left, width × height colours.
    std::vector<glm::vec4> GetPixels() const;
    void SetPixels(const std::vector<glm::vec4>& colours);  // size must be width × height
    // Raw RGBA8 bytes, row by row from the bottom-left: the fast path for masks.
    const std::vector<uint8_t>& rawData() const { return data_; }
    std::vector<uint8_t>& rawDataMutable() { return data_; }
    void Resize(int width, int height);

    // Marks the CPU pixels as the image to show (after changing rawDataMutable(), this is
    // what tells the device; SetPixel and SetPixels mark it themselves).
    void Apply();
    // Copies a rectangle of the active render target (RenderTexture::active(), else the
    // screen) into this texture's CPU pixels at (destX, destY), through the current world's
    // render device. Headless, when there is nothing to read, the pixels are left unchanged
    // and false is returned.
    bool ReadPixels(int x, int y, int width, int height, int destX, int destY);

    Filter filter = Filter::Bilinear;
    Wrap wrap = Wrap::Repeat;
    bool mipmaps = false;

    // Counts Apply() calls, so a test can tell an upload was asked for.
    int applyCount() const { return applyCount_; }
    // Grows whenever the pixels or the size change: a device's copy older than this is re-sent.
    uint64_t version() const { return version_; }
    // A bit per channel (r 1, g 2, b 4, a 8) that some pixel holds above zero; bit 0 also
    // when a pixel is zero in all four. Worked out once per version, so a renderer can ask
    // every frame.
    unsigned ChannelsInUse() const;
    // For render devices: where the device keeps its copy.
    DeviceSlot& deviceSlot() const { return deviceSlot_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> data_;
    uint64_t version_ = 0;
    int applyCount_ = 0;
    mutable DeviceSlot deviceSlot_;
    mutable uint64_t channelsVersion_ = ~0ull;
    mutable unsigned channels_ = 0;
};

}  // namespace furrow
