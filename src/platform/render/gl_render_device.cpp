/*
 * Runs a frame on an OpenGL window. BeginFrame notes the window size, DrawCamera sends texture
 * cameras to their own targets and screen cameras to one shared scene image, EndScene stretches
 * that image over the window, and Present swaps it in and sleeps to hold the frame rate.
 * sceneBound_ ties these together: it is cleared at the start of a frame and set when the scene
 * image is bound. The blits and pixel reads choose their framebuffer through BindTarget.
 */
#include "platform/render/gl_render_device.h"

#include <GL/glew.h>

#include <chrono>
#include <thread>

#include "platform/render/camera.h"
#include "platform/render/quality_settings.h"
#include "platform/render/gl_blitter.h"
#include "platform/render/gl_context.h"
#include "platform/render/gl_render_target.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/gl_scene_image.h"
#include "platform/render/gl_texture.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture2d.h"
#include "platform/render/visible_set.h"
#include "platform/scene/log.h"

namespace furrow {

namespace {

double NowSeconds() {
    using namespace std::chrono;
    // A steady clock does not jump when the system time is set, which would upset the sleep in
    // HoldFrameRate.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A shadow map a software rasteriser can afford: the larger one costs it several
// milliseconds a frame.
constexpr int kShadowMapSize = 2048;
constexpr int kSoftwareShadowMapSize = 1024;

}  // namespace

GlRenderDevice::GlRenderDevice(SDL_Window* window)
    : context_(std::make_unique<GlContext>(window, serial())),
      renderer_(std::make_unique<GlRenderer>(serial(), context_->software())),
      blitter_(std::make_unique<GlBlitter>()),
      sceneImage_(std::make_unique<GlSceneImage>()) {
    // A drawable size of 0 is raised to 1 so that sizes and ratios taken from it stay valid.
    screen_ = glm::max(context_->drawableSize(), glm::ivec2(1));
    Log::Info(info().description);
}

GlRenderDevice::~GlRenderDevice() {
    // The GL objects go before the context.
    sceneImage_.reset();
    // The blitter and the renderer delete their GL names without asking whether a context is live,
    // so context_ must still exist here.
    blitter_.reset();
    renderer_.reset();
}

RenderDeviceInfo GlRenderDevice::info() const {
    return {"OpenGL " + context_->version() + " on " + context_->renderer(), context_->shaderLevel(), context_->memoryMB(),
            context_->software()};
}

glm::ivec2 GlRenderDevice::screenSize() const { return glm::max(context_->drawableSize(), glm::ivec2(1)); }

int GlRenderDevice::shadowMapSize() const { return context_->software() ? kSoftwareShadowMapSize : kShadowMapSize; }

void GlRenderDevice::SetVSync(bool on) { context_->SetVSync(on); }

void GlRenderDevice::BeginFrame() {
    screen_ = screenSize();
    sceneBound_ = false;
}

void GlRenderDevice::DrawShadowMap(ShadowMap& map, const Casters& casters, RenderStats& stats) {
    renderer_->DrawShadowMap(map, casters(), stats);
}

void GlRenderDevice::DrawCamera(const Camera& camera, const Visible& visible, const std::vector<Light*>& lights,
                                const ShadowMap& shadows, RenderStats& stats) {
    if (RenderTexture* target = camera.targetTexture.get()) {
        const VisibleSet seen = visible();
        // A target that cannot be bound skips this camera alone, before anything is drawn into the
        // wrong framebuffer.
        if (!GlRenderTarget::Of(*target, serial()).Bind(*target)) return;
        renderer_->DrawCamera(camera, seen, lights, shadows, target->width(), target->height(), stats);
        return;
    }
    // The render system draws the texture cameras first, so the scene image stays bound
    // from the first screen camera on.
    if (!sceneBound_) BindSceneImage();
    renderer_->DrawCamera(camera, visible(), lights, shadows, sceneSize_.x, sceneSize_.y, stats);
}

void GlRenderDevice::BindSceneImage() {
    // A setting of 2 or more gives 2 samples; below that multisampling is off.
    const int samples = QualitySettings::antiAliasing >= 2 ? 2 : 0;
    sceneSize_ = sceneImage_->Bind(screen_, QualitySettings::renderScale, samples);
    sceneBound_ = true;
}

void GlRenderDevice::EndScene() {
    if (!sceneBound_) {
        // No screen camera: show black rather than last frame's leftovers.
        BindSceneImage();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    const unsigned picture = sceneImage_->Resolve();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The viewport is the window's full size whatever the render scale, so the blit also does the
    // scaling from sceneSize_ to screen_.
    glViewport(0, 0, screen_.x, screen_.y);
    blitter_->Draw(picture);
}

void GlRenderDevice::Present() {
    // A blit or pixel read since EndScene may have left another framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen_.x, screen_.y);
    context_->Swap();
    HoldFrameRate();
}

void GlRenderDevice::HoldFrameRate() {
    const double now = NowSeconds();
    if (targetFrameRate_ <= 0) {
        // Keeps the deadline current while there is no limit, so a limit set later starts counting
        // from now.
        nextFrameAt_ = now;
        return;
    }
    const double period = 1.0 / targetFrameRate_;
    // A frame that ran late starts the count afresh rather than rushing the next ones.
    if (nextFrameAt_ < now - period) nextFrameAt_ = now;
    // At 50 frames a second the period is 20 ms. Arriving 5 ms after the last deadline leaves 15
    // ms to sleep, arriving 15 ms after it leaves 5. Counting from the deadline, not from now,
    // keeps small delays from adding up.
    nextFrameAt_ += period;
    const double wait = nextFrameAt_ - now;
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

bool GlRenderDevice::BindTarget(RenderTexture* target) {
    if (target) return GlRenderTarget::Of(*target, serial()).Bind(*target);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

bool GlRenderDevice::DrawImage(unsigned texture, RenderTexture* destination) {
    if (!texture || !BindTarget(destination)) return false;
    return blitter_->Draw(texture);
}

bool GlRenderDevice::Blit(Texture2D& source, RenderTexture* destination) {
    return DrawImage(GlTexture::Of(source, serial()).Upload(source), destination);
}

bool GlRenderDevice::Blit(RenderTexture& source, RenderTexture* destination) {
    GlRenderTarget& image = GlRenderTarget::Of(source, serial());
    // Binding makes the framebuffer on first use, so there is a colour texture to read; DrawImage
    // then binds the destination in its place.
    if (!image.Bind(source)) return false;
    return DrawImage(image.colourTexture(), destination);
}

bool GlRenderDevice::ReadPixels(RenderTexture* source, glm::ivec4 rect, std::vector<uint8_t>& rgba) {
    if (rect.z <= 0 || rect.w <= 0 || !BindTarget(source)) return false;
    rgba.resize(static_cast<size_t>(rect.z) * static_cast<size_t>(rect.w) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom, so the first row in rgba is the lowest of the rect. A 4 by 3
    // rect fills 48 bytes.
    glReadPixels(rect.x, rect.y, rect.z, rect.w, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

uintptr_t GlRenderDevice::NativeTexture(Texture2D& texture) { return GlTexture::Of(texture, serial()).Upload(texture); }

uintptr_t GlRenderDevice::NativeTexture(RenderTexture& texture) {
    // Only an image a camera drew into; a texture never drawn has none to show.
    return GlRenderTarget::Of(texture, serial()).colourTexture();
}

}  // namespace furrow
