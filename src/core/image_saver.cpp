#include "core/image_saver.h"

#include <glm/glm.hpp>

#include "core/saver.h"
#include "platform/render/graphics.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture2d.h"

namespace furrow {

namespace {
using TextureSaver = Saver<std::shared_ptr<Texture2D>>;

// Puts the previous render target back however the copy ends.
class ActiveTargetGuard {
public:
    ActiveTargetGuard() : previous_(RenderTexture::active()) {}
    ~ActiveTargetGuard() { RenderTexture::SetActive(previous_); }
    ActiveTargetGuard(const ActiveTargetGuard&) = delete;
    ActiveTargetGuard& operator=(const ActiveTargetGuard&) = delete;

private:
    RenderTexture* previous_;
};

// Without a GPU the render target holds nothing to read back, so the pixels are scaled
// across on the CPU instead (nearest pixel, as the draw into the target would sample).
void CopyOnCpu(const Texture2D& from, Texture2D& to) {
    for (int y = 0; y < to.height(); ++y) {
        const int sy = y * from.height() / std::max(to.height(), 1);
        for (int x = 0; x < to.width(); ++x) {
            const int sx = x * from.width() / std::max(to.width(), 1);
            to.SetPixel(x, y, from.GetPixel(sx, sy));
        }
    }
}
}  // namespace

bool ImageSaver::Exists(const std::string& path) { return TextureSaver::Exists(path); }

std::shared_ptr<Texture2D> ImageSaver::Stored(const std::string& path) { return TextureSaver::Get(path); }

void ImageSaver::SaveImage(const std::string& path, std::shared_ptr<Texture2D> texture) {
    if (TextureSaver::Exists(path) && TextureSaver::Get(path) == texture) return;
    // The older texture goes when the store lets go of it, after the replacement is in.
    TextureSaver::Set(path, std::move(texture));
}

bool ImageSaver::LoadImageData(const std::string& path, Texture2D& texture) {
    const std::shared_ptr<Texture2D> stored = TextureSaver::Get(path);
    if (!stored || stored.get() == &texture) return false;
    {
        ActiveTargetGuard restore;
        auto scratch = std::make_unique<RenderTexture>(texture.width(), texture.height(), false);
        const bool drawn = Graphics::Blit(*stored, scratch.get());
        RenderTexture::SetActive(scratch.get());
        if (!drawn || !texture.ReadPixels(0, 0, texture.width(), texture.height(), 0, 0)) CopyOnCpu(*stored, texture);
    }
    texture.Apply();
    return true;
}

void ImageSaver::Clear() { TextureSaver::Clear(); }

}  // namespace furrow
