/*
 * Builds each frame from one pass over the world's components and hands it to the render device.
 * DrawFrame sorts the components by kind, orders the cameras, frames the shadow map, draws the
 * cameras that are due, then closes the 3-D image and runs the overlays. Culling sits in callbacks
 * that the device calls when it wants the lists, and they share one set of gathered components
 * with cached world boxes. Render draws without presenting and EndFrame presents; SaveScreenshot
 * runs DrawFrame again and reads the pixels back.
 */
#include "platform/render/render_system.h"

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

#include "platform/render/batch_renderer.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_device.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_texture.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace furrow {

namespace {

bool LayerDrawn(const Camera& camera, int layer) {
    // The range check must come first, as a shift by a negative or too large count is undefined.
    // With a mask of 5, layers 0 and 2 are drawn and layer 1 is not.
    return layer >= 0 && layer < Camera::kLayerCount && (static_cast<unsigned>(camera.cullingMask) >> layer) & 1u;
}

}  // namespace

// device_ is declared before shadowMap_, so it is already set when the map's size is asked for;
// the parameter has been moved from by then.
RenderSystem::RenderSystem(std::unique_ptr<RenderDevice> device)
    : device_(std::move(device)), shadowMap_(device_->shadowMapSize()) {}

// Defined here because the unique_ptr needs the complete RenderDevice type to delete it.
RenderSystem::~RenderSystem() = default;

int RenderSystem::screenWidth() const { return device_->screenSize().x; }
int RenderSystem::screenHeight() const { return device_->screenSize().y; }

void RenderSystem::AddOverlay(std::function<void(RenderDevice&, int, int)> draw) { overlays_.push_back(std::move(draw)); }

RenderSystem::Kind RenderSystem::KindOf(Component& component) const {
    // Keyed by the object's dynamic type, so a concrete class goes through the casts once, even
    // when it ends as Other. The first cast that matches decides.
    const std::type_info* type = &typeid(component);
    auto known = kinds_.find(type);
    if (known != kinds_.end()) return known->second;
    Kind kind = Kind::Other;
    if (dynamic_cast<Camera*>(&component)) kind = Kind::Camera;
    else if (dynamic_cast<Light*>(&component)) kind = Kind::Light;
    else if (dynamic_cast<MeshRenderer*>(&component)) kind = Kind::Mesh;
    else if (dynamic_cast<BatchRenderer*>(&component)) kind = Kind::Batch;
    else if (dynamic_cast<LineRenderer*>(&component)) kind = Kind::Line;
    else if (dynamic_cast<ParticleSystem*>(&component)) kind = Kind::Particles;
    kinds_.emplace(type, kind);
    return kind;
}

const std::vector<RenderSystem::DrawableMesh>& RenderSystem::Drawables::meshes() const {
    // The flag marks the work as done, not a filled list, so a world without drawable meshes is
    // not scanned again for each camera.
    if (meshesKnown_) return meshes_;
    for (MeshRenderer* r : meshRenderers) {
        if (r->isActiveAndEnabled() && r->mesh()) meshes_.push_back({r, r->worldBounds()});
    }
    meshesKnown_ = true;
    return meshes_;
}

RenderSystem::Drawables RenderSystem::Gather() const {
    Drawables d;
    World* world = World::Current();
    // Without a world the lists stay empty, and the frame still runs through to its overlays.
    if (!world) return d;
    for (Component* c : world->FindObjectsOfType<Component>()) {
        // The static casts below rely on KindOf having proved the class with a dynamic cast; a new
        // kind needs a case here and a cast there.
        switch (KindOf(*c)) {
            case Kind::Camera: d.cameras.push_back(static_cast<Camera*>(c)); break;
            case Kind::Light: d.lights.push_back(static_cast<Light*>(c)); break;
            case Kind::Mesh: d.meshRenderers.push_back(static_cast<MeshRenderer*>(c)); break;
            case Kind::Batch: d.batches.push_back(static_cast<BatchRenderer*>(c)); break;
            case Kind::Line: d.lines.push_back(static_cast<LineRenderer*>(c)); break;
            case Kind::Particles: d.particles.push_back(static_cast<ParticleSystem*>(c)); break;
            case Kind::Other: break;
        }
    }
    return d;
}

// Gathers the world anew for this one call, while DrawFrame passes the lists it already holds.
VisibleSet RenderSystem::CollectVisible(const Camera& camera) const { return CollectVisible(camera, Gather()); }

VisibleSet RenderSystem::CollectVisible(const Camera& camera, const Drawables& drawables) const {
    VisibleSet set;
    const glm::vec3 eye = camera.transform().position();
    // The screen height is raised to at least 1 so a window of zero height does not divide by
    // zero.
    const float aspect = camera.targetTexture
                             ? static_cast<float>(camera.targetTexture->width()) / static_cast<float>(camera.targetTexture->height())
                             : static_cast<float>(screenWidth()) / static_cast<float>(std::max(1, screenHeight()));
    const Frustum frustum(camera.ProjectionMatrix(aspect) * camera.ViewMatrix());
    // Take a cull distance of 100 and a box from 90 to 130 metres straight ahead: a fading layer
    // measures 90 and stays, another measures its centre at 110 and goes. With the eye inside the
    // box, a fading layer measures 0.
    auto inRange = [&](const Bounds& b, int layer) {
        // A fading layer's object stays while its nearest part is in range: its far parts fade.
        const glm::vec3 from = camera.FadeDistanceForLayer(layer) > 0.0f ? glm::clamp(eye, b.min, b.max) : b.center();
        return glm::distance(eye, from) <= camera.CullDistanceForLayer(layer) && frustum.Intersects(b);
    };

    std::vector<std::pair<float, MeshRenderer*>> opaque, transparent;
    for (const auto& [r, b] : drawables.meshes()) {
        if (!LayerDrawn(camera, r->layer()) || !inRange(b, r->layer())) continue;
        const float d = glm::distance(eye, b.center());
        (r->material.transparent ? transparent : opaque).push_back({d, r});
    }
    // Near to far lets the depth test reject hidden opaque pixels early; transparent meshes go far
    // to near, since blending needs what lies behind them drawn already.
    std::sort(opaque.begin(), opaque.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::sort(transparent.begin(), transparent.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (auto& [d, r] : opaque) set.opaque.push_back(r);
    for (auto& [d, r] : transparent) set.transparent.push_back(r);

    for (BatchRenderer* batch : drawables.batches) {
        if (!batch->isActiveAndEnabled() || !LayerDrawn(camera, batch->layer())) continue;
        const glm::mat4 toWorld = batch->transform().localToWorldMatrix();
        // Chunks are tested one by one, so a large batch can be partly listed; one that reports no
        // bounds is left out.
        for (int c = 0; c < batch->chunkCount(); ++c) {
            Bounds local;
            if (!batch->ChunkBounds(c, local)) continue;
            if (inRange(local.Transformed(toWorld), batch->layer())) set.chunks.push_back({batch, c});
        }
    }
    // Lines and particles pass on their state and layer mask alone, without a distance or frustum
    // test. A line needs two points to have a segment.
    for (LineRenderer* line : drawables.lines) {
        if (line->isActiveAndEnabled() && line->positionCount() >= 2 && LayerDrawn(camera, line->gameObject()->layer())) {
            set.lines.push_back(line);
        }
    }
    std::stable_sort(set.lines.begin(), set.lines.end(), [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
    for (ParticleSystem* ps : drawables.particles) {
        if (ps->isActiveAndEnabled() && ps->particleCount() > 0 && LayerDrawn(camera, ps->gameObject()->layer())) {
            set.particles.push_back(ps);
        }
    }
    return set;
}

void RenderSystem::DrawShadows(const std::vector<Camera*>& cameras, const std::vector<Light*>& lights,
                               const Drawables& drawables) {
    // Cleared first, so every early return below leaves the map inactive instead of showing the
    // last view.
    shadowMap_.SetView({});
    if (!RenderSettings::shadows || !QualitySettings::shadows) return;
    // Framed for the player's view: the main camera, or else the first one on screen.
    const Camera* focus = Camera::main();
    if (!focus || !focus->isActiveAndEnabled() || focus->targetTexture) {
        // The cameras are already in drawing order, so this finds the enabled screen camera of
        // lowest depth. With texture cameras alone, no shadows are drawn.
        auto screen = std::find_if(cameras.begin(), cameras.end(), [](const Camera* c) { return !c->targetTexture; });
        focus = screen != cameras.end() ? *screen : nullptr;
    }
    if (!focus) return;
    shadowMap_.SetView(ShadowMap::Choose(focus->transform().position(), focus->transform().forward(), lights, shadowMap_.size()));
    if (!shadowMap_.view().active) return;
    // ShadowCasters reads the view set above, so that must happen first. The callback refers to
    // locals and must not be kept after the call.
    device_->DrawShadowMap(shadowMap_, [&] { return ShadowCasters(*focus, drawables); }, stats_);
}

std::vector<MeshRenderer*> RenderSystem::ShadowCasters(const Camera& focus, const Drawables& drawables) const {
    // Tested against the light's volume and not the camera's view, because a mesh behind the
    // camera can still throw its shadow into the picture.
    const Frustum volume(shadowMap_.view().viewProjection);
    std::vector<MeshRenderer*> casters;
    for (const auto& [r, bounds] : drawables.meshes()) {
        if (!r->castShadows || r->material.transparent || r->material.shader == ShaderKind::Ground) continue;
        if (LayerDrawn(focus, r->layer()) && volume.Intersects(bounds)) casters.push_back(r);
    }
    return casters;
}

void RenderSystem::Render() { DrawFrame(); }

std::vector<Camera*> RenderSystem::CamerasInOrder(const Drawables& drawables) {
    std::vector<Camera*> cameras;
    for (Camera* c : drawables.cameras) {
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    }
    // Render-texture cameras first (their images may appear in the main view), then the
    // screen cameras; each group by depth.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        const bool aScreen = !a->targetTexture, bScreen = !b->targetTexture;
        // A texture camera of depth 10 still goes before a screen camera of depth 0. Equal depths
        // keep their gathered order through the stable sort.
        if (aScreen != bScreen) return !aScreen;
        return a->depth < b->depth;
    });
    return cameras;
}

std::vector<Light*> RenderSystem::ShiningLights(const Drawables& drawables) {
    std::vector<Light*> lights;
    for (Light* l : drawables.lights) {
        // Lights without intensity are dropped here so they cannot take a shader slot from one
        // that shines.
        if (l->isActiveAndEnabled() && l->intensity > 0.0f) lights.push_back(l);
    }
    return lights;
}

void RenderSystem::DrawFrame() {
    // A screenshot passes here too, so lastFrameStats then holds the counts of the screenshot's
    // frame.
    stats_ = RenderStats{};
    device_->BeginFrame();
    const Drawables drawables = Gather();
    const std::vector<Camera*> cameras = CamerasInOrder(drawables);
    std::vector<Light*> lights = ShiningLights(drawables);
    DrawShadows(cameras, lights, drawables);
    // Raised before the cameras are checked, so the first frame is number 1. Screenshots count as
    // well and shift which shown frames redraw a drawEvery camera.
    ++frameSerial_;
    for (Camera* camera : cameras) {
        if (KeepsLastImage(*camera)) continue;
        // The nearest lights (by how far they reach towards the camera) win the shader's slots.
        const glm::vec3 eye = camera->transform().position();
        // A lamp 40 metres away that reaches 30 scores 10 and loses to one 12 metres away that
        // reaches 5, scoring 7; -1e9 puts directional lights ahead of both. Scores depend on the
        // eye, so each drawn camera sorts again.
        std::stable_sort(lights.begin(), lights.end(), [&](const Light* a, const Light* b) {
            auto score = [&](const Light* l) {
                return l->lightType == LightType::Directional ? -1e9f : glm::distance(eye, l->worldPosition()) - l->effectiveRange();
            };
            return score(a) < score(b);
        });
        device_->DrawCamera(*camera, [&] { return CollectVisible(*camera, drawables); }, lights, shadowMap_, stats_);
        // Marked only after the draw, so KeepsLastImage cannot hold on to an image that was not
        // yet made.
        if (camera->targetTexture) {
            camera->targetTexture->MarkDrawn();
            camera->NoteImageDrawn();
        }
    }
    device_->EndScene();
    const glm::ivec2 size = device_->screenSize();
    for (auto& overlay : overlays_) overlay(*device_, size.x, size.y);
    // The view names this frame's lamp, which may be gone by the next.
    shadowMap_.SetView({});
}

// With drawEvery at 4, a camera first drawn in frame 1 is drawn again in frames 4 and 8, or sooner
// when its lens changes. The test for more than 1 also keeps zero out of the modulo.
bool RenderSystem::KeepsLastImage(const Camera& camera) const {
    const RenderTexture* image = camera.targetTexture.get();
    return image && image->drawn() && camera.drawEvery > 1 && !camera.LensChangedSinceImage() &&
           frameSerial_ % static_cast<uint64_t>(camera.drawEvery) != 0;
}

void RenderSystem::EndFrame() { device_->Present(); }

bool RenderSystem::SaveScreenshot(const std::string& path) {
    DrawFrame();
    const glm::ivec2 size = device_->screenSize();
    std::vector<uint8_t> rgba;
    // Read before anything is presented; without pixels it stops here and no file is written.
    if (!device_->ReadPixels(nullptr, {0, 0, size.x, size.y}, rgba)) return false;
    // PNG rows run from the top, the device's from the bottom.
    std::vector<unsigned char> rgb(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 3);
    for (int y = 0; y < size.y; ++y) {
        // At a height of 600, PNG row 0 comes from device row 599. The source steps by 4 bytes and
        // the target by 3, which drops alpha.
        const uint8_t* from = &rgba[static_cast<size_t>(size.y - 1 - y) * static_cast<size_t>(size.x) * 4];
        unsigned char* to = &rgb[static_cast<size_t>(y) * static_cast<size_t>(size.x) * 3];
        for (int x = 0; x < size.x; ++x, from += 4, to += 3) std::copy(from, from + 3, to);
    }
    // The last argument is the bytes per row, without padding, matching how rgb was filled; the
    // writer returns 0 on failure.
    return stbi_write_png(path.c_str(), size.x, size.y, 3, rgb.data(), size.x * 3) != 0;
}

}  // namespace furrow
