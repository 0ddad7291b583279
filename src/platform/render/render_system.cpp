#include "platform/render/render_system.h"

#include <GL/glew.h>
#include <SDL.h>
// A private copy of the PNG writer, so no other part of the program can clash with it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/input/input.h"
#include "platform/input/input_devices.h"
#include "platform/input/system_info.h"
#include "platform/render/batch_renderer.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_texture.h"
#include "platform/render/window.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace furrow {

namespace {

double NowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool LayerDrawn(const Camera& camera, int layer) {
    return layer >= 0 && layer < Camera::kLayerCount && (static_cast<unsigned>(camera.cullingMask) >> layer) & 1u;
}

}  // namespace

RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() {
    renderer_.reset();  // GL objects go before the context
    window_.reset();
}

std::unique_ptr<RenderSystem> RenderSystem::Create(bool windowed, int width, int height) {
    std::unique_ptr<RenderSystem> system(new RenderSystem());
    system->headlessWidth_ = std::max(1, width);
    system->headlessHeight_ = std::max(1, height);
    if (!windowed) {
        system->advancesInputFrame_ = false;
        return system;
    }
    system->window_ = std::make_unique<Window>(width, height, "Furrow");
    system->renderer_ = std::make_unique<GlRenderer>();
    system->devices_ = std::make_unique<InputDevices>();
    system->devices_->SetWindowSize(system->window_->width(), system->window_->height());
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    GLint memoryKb = 0;
    if (GLEW_NVX_gpu_memory_info) glGetIntegerv(0x9048 /* GPU_MEMORY_INFO_TOTAL_AVAILABLE_MEMORY_NVX */, &memoryKb);
    SystemInfo::SetGraphics(major * 10 + minor, memoryKb / 1024);
    return system;
}

bool RenderSystem::quitRequested() const { return window_ && window_->quitRequested(); }
void* RenderSystem::sdlWindow() const { return window_ ? window_->sdlWindow() : nullptr; }
void* RenderSystem::glContext() const { return window_ ? window_->glContext() : nullptr; }

void RenderSystem::AddEventListener(std::function<bool(const void*)> listener) {
    if (window_) window_->AddEventListener(std::move(listener));
}

void RenderSystem::AddOverlay(std::function<void(int, int)> draw) { overlays_.push_back(std::move(draw)); }

int RenderSystem::windowWidth() const { return window_ ? window_->width() : headlessWidth_; }
int RenderSystem::windowHeight() const { return window_ ? window_->height() : headlessHeight_; }
void RenderSystem::SetFullscreen(bool on) {
    if (window_) window_->SetFullscreen(on);
}
bool RenderSystem::fullscreen() const { return window_ && window_->fullscreen(); }
void RenderSystem::SetVSync(bool on) {
    if (window_) window_->SetVSync(on);
}

void RenderSystem::PollInput() {
    frameStartSeconds_ = NowSeconds();
    if (!window_) return;
    window_->PumpEvents(*devices_, frameStartSeconds_);
    if (advancesInputFrame_) Input::BeginFrame();
}

void RenderSystem::LateFrame() {}

VisibleSet RenderSystem::CollectVisible(const Camera& camera) const {
    VisibleSet set;
    World* world = World::Current();
    if (!world) return set;
    const glm::vec3 eye = camera.transform().position();
    const float aspect = camera.targetTexture
                             ? static_cast<float>(camera.targetTexture->width()) / static_cast<float>(camera.targetTexture->height())
                             : static_cast<float>(windowWidth()) / static_cast<float>(std::max(1, windowHeight()));
    const Frustum frustum(camera.ProjectionMatrix(aspect) * camera.ViewMatrix());
    auto inRange = [&](const Bounds& b, int layer) {
        return glm::distance(eye, b.center()) <= camera.CullDistanceForLayer(layer) && frustum.Intersects(b);
    };

    std::vector<std::pair<float, MeshRenderer*>> opaque, transparent;
    for (MeshRenderer* r : world->FindObjectsOfType<MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || !LayerDrawn(camera, r->layer()) || !r->mesh()) continue;
        const Bounds b = r->worldBounds();
        if (!inRange(b, r->layer())) continue;
        const float d = glm::distance(eye, b.center());
        (r->material.transparent ? transparent : opaque).push_back({d, r});
    }
    std::sort(opaque.begin(), opaque.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::sort(transparent.begin(), transparent.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (auto& [d, r] : opaque) set.opaque.push_back(r);
    for (auto& [d, r] : transparent) set.transparent.push_back(r);

    for (BatchRenderer* batch : world->FindObjectsOfType<BatchRenderer>()) {
        if (!batch->isActiveAndEnabled() || !LayerDrawn(camera, batch->layer())) continue;
        const glm::mat4 toWorld = batch->transform().localToWorldMatrix();
        for (int c = 0; c < batch->chunkCount(); ++c) {
            Bounds local;
            if (!batch->ChunkBounds(c, local)) continue;
            if (inRange(local.Transformed(toWorld), batch->layer())) set.chunks.push_back({batch, c});
        }
    }
    for (LineRenderer* line : world->FindObjectsOfType<LineRenderer>()) {
        if (line->isActiveAndEnabled() && line->positionCount() >= 2 && LayerDrawn(camera, line->gameObject()->layer())) {
            set.lines.push_back(line);
        }
    }
    std::stable_sort(set.lines.begin(), set.lines.end(), [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
    for (ParticleSystem* ps : world->FindObjectsOfType<ParticleSystem>()) {
        if (ps->isActiveAndEnabled() && ps->particleCount() > 0 && LayerDrawn(camera, ps->gameObject()->layer())) {
            set.particles.push_back(ps);
        }
    }
    return set;
}

ShadowMap::View RenderSystem::DrawShadows(const std::vector<Camera*>& cameras, const std::vector<Light*>& lights) {
    if (!RenderSettings::shadows || !QualitySettings::shadows) return {};
    // Framed for the player's view: the main camera, or else the first one on screen.
    const Camera* focus = Camera::main();
    if (!focus || !focus->isActiveAndEnabled() || focus->targetTexture) {
        auto screen = std::find_if(cameras.begin(), cameras.end(), [](const Camera* c) { return !c->targetTexture; });
        focus = screen != cameras.end() ? *screen : nullptr;
    }
    if (!focus) return {};
    const ShadowMap::View view = ShadowMap::Choose(focus->transform().position(), focus->transform().forward(), lights);
    if (!view.active) return view;
    const Frustum volume(view.viewProjection);
    std::vector<MeshRenderer*> casters;
    for (MeshRenderer* r : World::Current()->FindObjectsOfType<MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || !r->castShadows || !r->mesh() || r->material.transparent ||
            r->material.shader == ShaderKind::Ground) {
            continue;
        }
        if (LayerDrawn(*focus, r->layer()) && volume.Intersects(r->worldBounds())) casters.push_back(r);
    }
    renderer_->DrawShadowMap(view, casters, stats_);
    return view;
}

void RenderSystem::Render() {
    if (!window_) return;
    DrawFrame();
}

void RenderSystem::DrawFrame() {
    World* world = World::Current();
    stats_ = RenderStats{};
    std::vector<Camera*> cameras;
    if (world) {
        for (Camera* c : world->FindObjectsOfType<Camera>()) {
            if (c->isActiveAndEnabled()) cameras.push_back(c);
        }
    }
    // Render-texture cameras first (their images may appear in the main view), then the
    // screen cameras; each group by depth.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        const bool aScreen = !a->targetTexture, bScreen = !b->targetTexture;
        if (aScreen != bScreen) return !aScreen;
        return a->depth < b->depth;
    });
    std::vector<Light*> lights;
    if (world) {
        for (Light* l : world->FindObjectsOfType<Light>()) {
            if (l->isActiveAndEnabled() && l->intensity > 0.0f) lights.push_back(l);
        }
    }
    const ShadowMap::View shadows = DrawShadows(cameras, lights);
    const int w = window_->width(), h = window_->height();
    bool sceneBound = false;
    glm::ivec2 sceneSize(w, h);
    for (Camera* camera : cameras) {
        // The nearest lights (by how far they reach towards the camera) win the shader's slots.
        const glm::vec3 eye = camera->transform().position();
        std::stable_sort(lights.begin(), lights.end(), [&](const Light* a, const Light* b) {
            auto score = [&](const Light* l) {
                return l->lightType == LightType::Directional ? -1e9f : glm::distance(eye, l->worldPosition()) - l->effectiveRange();
            };
            return score(a) < score(b);
        });
        const VisibleSet visible = CollectVisible(*camera);
        if (camera->targetTexture) {
            if (!camera->targetTexture->Bind()) continue;
            renderer_->DrawCamera(*camera, visible, lights, shadows, camera->targetTexture->width(),
                                  camera->targetTexture->height(), stats_);
            continue;
        }
        if (!sceneBound) {
            sceneSize = renderer_->BeginSceneImage(w, h);
            sceneBound = true;
        }
        renderer_->DrawCamera(*camera, visible, lights, shadows, sceneSize.x, sceneSize.y, stats_);
    }
    if (!sceneBound) {
        // No screen camera: show the sky rather than last frame's leftovers.
        sceneSize = renderer_->BeginSceneImage(w, h);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    renderer_->PresentSceneImage(w, h);
    for (auto& overlay : overlays_) overlay(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
}

void RenderSystem::EndFrame() {
    if (!window_) return;
    window_->Swap();
    if (targetFrameRate_ > 0) {
        const double frameEnd = frameStartSeconds_ + 1.0 / targetFrameRate_;
        const double wait = frameEnd - NowSeconds();
        if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    if (!window_) return false;
    DrawFrame();
    const int w = window_->width(), h = window_->height();
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    stbi_flip_vertically_on_write(1);  // GL rows run from the bottom
    return stbi_write_png(path.c_str(), w, h, 3, pixels.data(), w * 3) != 0;
}

}  // namespace furrow
