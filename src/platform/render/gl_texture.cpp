/*
 * Mirrors a texture's pixels and sampling settings in a GL texture object. Upload compares version
 * numbers and returns the existing name when nothing changed; otherwise it sends the image, then
 * the wrap and filter modes, and records the new version last.
 */
#include "platform/render/gl_texture.h"

#include <GL/glew.h>

#include "platform/render/texture2d.h"

namespace furrow {

GlTexture::~GlTexture() {
    if (contextLive() && name_) glDeleteTextures(1, &name_);
}

GlTexture& GlTexture::Of(const Texture2D& texture, uint64_t device) { return In<GlTexture>(texture.deviceSlot(), device); }

unsigned GlTexture::Upload(const Texture2D& texture) {
    if (!name_) glGenTextures(1, &name_);
    // Wrap, filter and mipmaps are read only past this point, so a change to them reaches GL with
    // the next version. This early return does not bind the texture.
    if (version_ == texture.version()) return name_;
    const int width = texture.width(), height = texture.height();
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // At an unchanged size the existing storage is refilled instead of being allocated again.
    if (width_ == width && height_ == height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, texture.rawData().data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture.rawData().data());
        width_ = width;
        height_ = height;
    }
    const GLint wrapMode = texture.wrap == Texture2D::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode);
    const bool point = texture.filter == Texture2D::Filter::Point;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    // The smaller levels are built from level 0, so this has to follow the pixel upload.
    if (texture.mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        // Nearest mip is much cheaper than trilinear on software GL and looks the same here.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST);
    } else {
        // GL's default minifying filter expects mip levels, and without them the texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR);
    }
    version_ = texture.version();
    return name_;
}

}  // namespace furrow
