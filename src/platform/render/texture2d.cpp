/*
 * Keeps an image as a flat byte array, four bytes a pixel, and converts to and from float colours
 * at its edges. Loading and the solid-colour factory both go through the constructor, so Resize
 * has set the size and buffer before pixels are filled in. The methods that change pixels or size
 * on an existing texture raise version_, and ChannelsInUse compares that number with the one it
 * last scanned to decide whether its cached answer still holds.
 */
#include "platform/render/texture2d.h"

// A private copy of the PNG reader, so no other part of the program can clash with it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>

#include "platform/content/content_error.h"
#include "platform/content/resources.h"
#include "platform/render/graphics.h"

namespace furrow {

namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Texture2D::Texture2D(int width, int height) { Resize(width, height); }

Texture2D::~Texture2D() = default;

void Texture2D::Resize(int width, int height) {
    // Checked before any member changes, so a rejected size leaves the texture as it was. GetPixel
    // relies on it too: its clamp needs width_ - 1 and height_ - 1 to be at least 0.
    if (width <= 0 || height <= 0) throw std::invalid_argument("Texture2D size must be positive");
    width_ = width;
    height_ = height;
    // Old pixels are dropped, not rescaled; the image becomes opaque white.
    data_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
    ++version_;
}

unsigned Texture2D::ChannelsInUse() const {
    // Bytes changed through rawDataMutable() go unnoticed here until Apply() raises the version.
    if (channelsVersion_ == version_) return channels_;
    uint8_t any[4] = {0, 0, 0, 0};
    bool blank = false;
    for (size_t i = 0; i + 3 < data_.size(); i += 4) {
        const uint8_t* p = &data_[i];
        any[0] |= p[0];
        any[1] |= p[1];
        any[2] |= p[2];
        any[3] |= p[3];
        blank |= (p[0] | p[1] | p[2] | p[3]) == 0;
    }
    // Pixels (0,0,0,0) and (0,128,0,0) give 1 for the blank one and 2 for green, so 3.
    channels_ = (any[0] || blank ? 1u : 0u) | (any[1] ? 2u : 0u) | (any[2] ? 4u : 0u) | (any[3] ? 8u : 0u);
    channelsVersion_ = version_;
    return channels_;
}

std::shared_ptr<Texture2D> Texture2D::LoadFromContent(const std::string& relativeFile) {
    return LoadFromFile((Resources::Root() / relativeFile).string());
}

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& file) {
    int w = 0, h = 0, channels = 0;
    stbi_set_flip_vertically_on_load(1);  // our rows run from the bottom
    // The last argument forces four channels whatever the PNG holds, so the buffer matches the
    // texture's size in the copy below.
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels) throw ContentError(file, "", std::string("cannot read the image: ") + stbi_failure_reason());
    auto texture = std::make_shared<Texture2D>(w, h);
    std::memcpy(texture->data_.data(), pixels, texture->data_.size());
    stbi_image_free(pixels);
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::Solid(const glm::vec4& colour) {
    auto texture = std::make_shared<Texture2D>(1, 1);
    texture->SetPixel(0, 0, colour);
    return texture;
}

glm::vec4 Texture2D::GetPixel(int x, int y) const {
    // With a width of 4, x = -1 reads column 0 and x = 9 reads column 3.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &data_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture2D::SetPixel(int x, int y, const glm::vec4& c) {
    // Unlike GetPixel, a position outside is ignored rather than clamped, and the version stays
    // put.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &data_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    ++version_;
}

std::vector<glm::vec4> Texture2D::GetPixels() const {
    std::vector<glm::vec4> out(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = glm::vec4(data_[i * 4], data_[i * 4 + 1], data_[i * 4 + 2], data_[i * 4 + 3]) / 255.0f;
    }
    return out;
}

void Texture2D::SetPixels(const std::vector<glm::vec4>& colours) {
    // Tested before the first write, so a wrong count changes nothing.
    if (colours.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_)) {
        throw std::invalid_argument("SetPixels needs width × height colours");
    }
    for (size_t i = 0; i < colours.size(); ++i) {
        data_[i * 4] = ToByte(colours[i].r);
        data_[i * 4 + 1] = ToByte(colours[i].g);
        data_[i * 4 + 2] = ToByte(colours[i].b);
        data_[i * 4 + 3] = ToByte(colours[i].a);
    }
    ++version_;
}

void Texture2D::Apply() {
    ++applyCount_;
    ++version_;
}

bool Texture2D::ReadPixels(int x, int y, int width, int height, int destX, int destY) {
    std::vector<uint8_t> read;
    if (width <= 0 || height <= 0 || !Graphics::ReadPixels({x, y, width, height}, read)) return false;
    // The device's rows run from the bottom, as ours do.
    for (int row = 0; row < height; ++row) {
        // Parts falling outside this texture are skipped: with destX = -2, columns 0 and 1 are
        // dropped and column 2 lands at x = 0.
        const int ty = destY + row;
        if (ty < 0 || ty >= height_) continue;
        for (int col = 0; col < width; ++col) {
            const int tx = destX + col;
            if (tx < 0 || tx >= width_) continue;
            // The two offsets use different row lengths: width_ for this texture, width for the
            // rectangle read.
            std::memcpy(&data_[(static_cast<size_t>(ty) * static_cast<size_t>(width_) + static_cast<size_t>(tx)) * 4],
                        &read[(static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(col)) * 4], 4);
        }
    }
    ++version_;
    return true;
}

}  // namespace furrow
