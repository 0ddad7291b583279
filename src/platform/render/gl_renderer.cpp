/*
 * Draws one camera's view with OpenGL. DrawCamera writes the camera, fog, sun and lamps into the
 * shared frame_, then draws standing meshes, chunks, ground, sky, and last the blended meshes and
 * sprites. For a mesh, its material features and the lamps reaching its box form the key of a
 * shader program, and frame and lamp uniforms are sent again only when that program has not had
 * them yet. Ground is further split into screen rectangles by lamp. The helpers read frame_, so it
 * must be filled before they run.
 */
#include "platform/render/gl_renderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/camera.h"
#include "platform/render/gl_mesh.h"
#include "platform/render/gl_program.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/gl_texture.h"
#include "platform/render/lamp_reach.h"
#include "platform/render/light.h"
#include "platform/render/light_regions.h"
#include "platform/render/mesh_lod.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_settings.h"
#include "platform/render/shadow_map.h"
#include "platform/render/texture2d.h"
#include "platform/render/visible_set.h"
#include "platform/scene/bounds.h"
#include "platform/scene/transform.h"

namespace furrow {

namespace {

// The ground's noise lattice, made once: a 256×256 repeating grid of hashed values. Each
// texel carries its own value and those of its neighbours at +x, +y and +x+y, so the
// shader reads a lattice cell's four corners in one fetch.
float LatticeHash(int x, int y) {
    const float h = std::sin(static_cast<float>(x) * 127.1f + static_cast<float>(y) * 311.7f) * 43758.5453f;
    // Taking off the floor leaves a value from 0 up to 1 for negative numbers too: -2.3 gives 0.7.
    return h - std::floor(h);
}

std::shared_ptr<Texture2D> GroundNoise() {
    // The static is built on the first call and shared from then on; a device keeps its own GPU
    // copy of it.
    static std::shared_ptr<Texture2D> noise = [] {
        constexpr int kSize = 256;
        std::vector<uint8_t> lattice(kSize * kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) lattice[y * kSize + x] = static_cast<uint8_t>(std::lround(LatticeHash(x, y) * 255.0f));
        // The modulo wraps the neighbours at the edge: column 255 takes column 0 as its right-hand
        // neighbour, so the grid repeats without a seam.
        auto at = [&](int x, int y) { return lattice[(y % kSize) * kSize + x % kSize]; };
        auto texture = std::make_shared<Texture2D>(kSize, kSize);
        // The channels hold four separate corners. Smoothing between texels would mix corners of
        // different cells before the shader could interpolate them itself.
        texture->filter = Texture2D::Filter::Point;
        std::vector<uint8_t>& bytes = texture->rawDataMutable();
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                uint8_t* texel = &bytes[static_cast<size_t>(y * kSize + x) * 4];
                texel[0] = at(x, y);
                texel[1] = at(x + 1, y);
                texel[2] = at(x, y + 1);
                texel[3] = at(x + 1, y + 1);
            }
        }
        return texture;
    }();
    return noise;
}

// Lies on the ground under what stands on it: a field, a road, the terrain. Flat and wide,
// or drawn with the ground shader.
bool LiesFlat(const MeshRenderer& renderer, const Bounds& box) {
    if (renderer.material.shader == ShaderKind::Ground) return true;
    const glm::vec3 size = box.max - box.min;
    const float across = std::max(size.x, size.z);
    // A road 100 m long may rise 10 m and still count as flat, while a 30 m one never does unless
    // it uses the ground shader.
    return across >= 40.0f && size.y <= 0.1f * across;
}

}  // namespace

GlRenderer::GlRenderer(uint64_t device, bool software)
    : device_(device), software_(software), frame_(std::make_unique<FrameState>()) {}

// The names are deleted unconditionally, so the renderer has to go while its context is still
// current. Names still at 0 were never made.
GlRenderer::~GlRenderer() {
    if (spriteVao_) glDeleteVertexArrays(1, &spriteVao_);
    if (spriteVbo_) glDeleteBuffers(1, &spriteVbo_);
    if (spriteIbo_) glDeleteBuffers(1, &spriteIbo_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
}

// Programs are kept by key, so a combination of features and lamps is compiled only when first
// needed. A program that failed to build is returned as well; UseSurfaceProgram finds that out
// from its id of 0.
GlProgram& GlRenderer::Program(uint64_t key) {
    auto& slot = programs_[key];
    if (!slot) slot = std::make_unique<GlProgram>();
    slot->Ensure(GlShaders::SurfaceVertex(key), GlShaders::SurfaceFragment(key));
    return *slot;
}

// Turns a material and the frame's state into shader feature bits. A feature that would have no
// effect is left out, which keeps the shader cheaper and lets more materials share a program.
unsigned GlRenderer::MaterialFeatures(const Material& m) const {
    unsigned f = 0;
    if (m.shader != ShaderKind::Unlit) f |= GlShaders::kLit;
    if (m.shader == ShaderKind::Ground) f |= GlShaders::kGround;
    if (m.HasTexture("_MainTex")) f |= GlShaders::kTextured;
    if (m.alphaCutoff > 0.0f) f |= GlShaders::kAlphaTest;
    if (m.doubleSided) f |= GlShaders::kDoubleSided;
    if (f & GlShaders::kGround) {
        const auto control = m.GetTexture("_Control");
        // Without a control texture only the first layer counts, which agrees with the solid
        // first-channel texture BindMaterial puts in its place.
        f |= GlShaders::GroundLayers(control ? control->ChannelsInUse() : 1u);
    }
    if (frame_->fogged) f |= GlShaders::kFog;
    // Unlit materials skip these bits, so they do not need a separate program for sun, moon or
    // shadows; fog above still applies to them.
    if (f & GlShaders::kLit) {
        if (frame_->sunlit) f |= GlShaders::kSunlit;
        if (frame_->moonlit) f |= GlShaders::kMoonlit;
        // Soft shadows are left off on a software rasteriser, where extra work per pixel costs the
        // most.
        if (frame_->shadowed) f |= GlShaders::kShadowed | (software_ ? 0u : GlShaders::kSoftShadows);
        // Wet weather makes even a material with no gloss reflect, once wetness is above 0.01.
        if (RenderSettings::reflections && (m.glossiness > 0.0f || RenderSettings::wetness > 0.01f)) f |= GlShaders::kReflective;
    }
    return f;
}

void GlRenderer::SetSunUniforms(GlProgram& program) {
    // Normalising a zero vector would divide by zero, so an unset direction becomes straight down.
    const glm::vec3 travel = glm::length(RenderSettings::sunDirection) > 0.0f ? glm::normalize(RenderSettings::sunDirection)
                                                                               : glm::vec3(0, -1, 0);
    glUniform3fv(program.Uniform("sunDirection"), 1, glm::value_ptr(travel));
    const glm::vec3 sun = RenderSettings::sunColor * RenderSettings::sunIntensity;
    glUniform3fv(program.Uniform("sunColour"), 1, glm::value_ptr(sun));
    const glm::vec3 moonTravel = glm::length(RenderSettings::moonDirection) > 0.0f
                                     ? glm::normalize(RenderSettings::moonDirection)
                                     : glm::vec3(0, -1, 0);
    glUniform3fv(program.Uniform("moonDirection"), 1, glm::value_ptr(moonTravel));
    glUniform3fv(program.Uniform("moonColour"), 1, glm::value_ptr(RenderSettings::moonColor));
}

// A high sun and a bright sky whatever the hour: what a map drawn from above shows.
void GlRenderer::SetDaylightUniforms(GlProgram& program) {
    const glm::vec3 sun = glm::normalize(glm::vec3(0.3f, -1.0f, 0.2f));
    glUniform3fv(program.Uniform("sunDirection"), 1, glm::value_ptr(sun));
    glUniform3fv(program.Uniform("sunColour"), 1, glm::value_ptr(glm::vec3(0.75f)));
    glUniform3fv(program.Uniform("ambientColour"), 1, glm::value_ptr(glm::vec3(0.45f)));
    // With black moonlight a daylight view is lit by the high sun and the ambient colour alone.
    glUniform3fv(program.Uniform("moonColour"), 1, glm::value_ptr(glm::vec3(0.0f)));
}

void GlRenderer::SetFrameUniforms(GlProgram& program) {
    glUseProgram(program.id());
    FrameState::ProgramState& state = frame_->programs[program.id()];
    // The serial goes up with each DrawCamera, so a program gets these uniforms once per camera,
    // however many meshes use it.
    if (state.serial == frame_->serial) return;
    state.serial = frame_->serial;
    // Forgets the lamps last sent. The same mask bits may stand for other lamps under this camera,
    // so an equal mask must not count as already set.
    state.lights = ~0u;  // set by SetDrawLights
    glUniformMatrix4fv(program.Uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(frame_->viewProjection));
    glUniform3fv(program.Uniform("cameraPosition"), 1, glm::value_ptr(frame_->cameraPosition));
    SetSunUniforms(program);
    glUniform3fv(program.Uniform("ambientColour"), 1, glm::value_ptr(RenderSettings::ambientColor));
    // Has to follow the sun and ambient uniforms, because it overwrites them.
    if (frame_->daylight) SetDaylightUniforms(program);
    glUniform3fv(program.Uniform("skyColour"), 1, glm::value_ptr(RenderSettings::skyColor));
    const glm::vec2 fog = frame_->fogged ? glm::vec2(RenderSettings::fogStart, RenderSettings::fogEnd) : glm::vec2(0.0f);
    glUniform2fv(program.Uniform("fogRange"), 1, glm::value_ptr(fog));
    glUniform1i(program.Uniform("mainTexture"), 0);
    glUniform1i(program.Uniform("controlTexture"), 1);
    glUniform1i(program.Uniform("noiseTexture"), 2);
    glUniform1f(program.Uniform("wetness"), std::clamp(RenderSettings::wetness, 0.0f, 1.0f));
    glUniform3fv(program.Uniform("zenithColour"), 1, glm::value_ptr(RenderSettings::zenithColor));
    if (frame_->shadowed) SetShadowUniforms(program);
}

// Returns a mask in which bit i stands for lamp i of frame_: lamps 0 and 2 reaching the box give
// binary 101, or 5. The other methods that take a lights mask use the same numbering.
unsigned GlRenderer::LightsReaching(const Bounds& box) const {
    const FrameState& f = *frame_;
    unsigned lights = 0;
    for (int i = 0; i < f.lightCount; ++i) {
        if (Lamp(i).MayReach(box)) lights |= 1u << i;
    }
    return lights;
}

LampReach GlRenderer::Lamp(int slot) const {
    const FrameState& f = *frame_;
    // DrawCamera packs the lamp's range into the colour's alpha and the cosine of half its cone
    // angle into the direction's w.
    return LampReach(f.lightPosition[slot], f.lightColour[slot].a, f.lightDirection[slot]);
}

uint64_t GlRenderer::LightKinds(unsigned lights) const {
    const FrameState& f = *frame_;
    uint64_t kinds = 0;
    int slot = 0;
    for (int i = 0; i < f.lightCount; ++i) {
        if (!(lights >> i & 1u)) continue;
        const float w = f.lightPosition[i].w;
        // The kind is stored as 0, 1, 2 or 3 in a float, so comparing against the halves between
        // them picks it without testing floats for equality.
        const GlShaders::LightKind kind = w < 0.5f   ? GlShaders::kDirectional
                                          : w < 1.5f ? GlShaders::kPoint
                                          : w < 2.5f ? GlShaders::kSpot
                                                     : GlShaders::kBeam;
        // Slots count only the lamps in the mask: lamps 0 and 2 take slots 0 and 1. SetDrawLights
        // packs its arrays in the same order, and the two must agree or a lamp would be shaded as
        // the wrong kind.
        kinds |= GlShaders::LightKindAt(slot++, kind);
    }
    return kinds;
}

void GlRenderer::SetDrawLights(GlProgram& program, unsigned lights) {
    FrameState& f = *frame_;
    unsigned& current = f.programs[program.id()].lights;
    // The program keeps its uniforms between draws, so neighbouring meshes under the same lamps
    // skip the upload.
    if (current == lights) return;
    current = lights;
    glm::vec4 position[GlShaders::kMaxLights], colour[GlShaders::kMaxLights], direction[GlShaders::kMaxLights];
    int count = 0;
    for (int i = 0; i < f.lightCount; ++i) {
        if (!(lights >> i & 1u)) continue;
        position[count] = f.lightPosition[i];
        colour[count] = f.lightColour[i];
        direction[count] = f.lightDirection[i];
        ++count;
    }
    if (f.shadowed) {
        // The casting lamp's slot among this draw's lights; one it does not get casts nothing here.
        int slot = f.shadowLight;
        // Counting the mask bits below the casting lamp gives its packed slot. With lamps 0, 1 and
        // 3 in the mask and lamp 3 casting, binary 1011 and 0111 leave 0011, so the slot is 2. A
        // lamp not in the mask gets kMaxLights, a slot no lamp of the draw can have.
        if (slot >= 0) slot = (lights >> slot & 1u) ? std::popcount(lights & ((1u << slot) - 1u)) : GlShaders::kMaxLights;
        else if (slot < -1) slot = GlShaders::kMaxLights;
        // Sent before the early return below, so a draw with no lamps does not keep the value of
        // an earlier draw.
        glUniform1i(program.Uniform("shadowLight"), slot);
    }
    if (count == 0) return;
    glUniform4fv(program.Uniform("lightPosition"), count, glm::value_ptr(position[0]));
    glUniform4fv(program.Uniform("lightColour"), count, glm::value_ptr(colour[0]));
    glUniform4fv(program.Uniform("lightDirection"), count, glm::value_ptr(direction[0]));
}

GlProgram* GlRenderer::UseSurfaceProgram(unsigned features, unsigned lights) {
    // Unlit surfaces ignore lamps; dropping the mask lets them share one program wherever they
    // stand.
    if (!(features & GlShaders::kLit)) lights = 0;
    // The key joins the features, the number of lamps and the kind of each slot. Two masks with
    // the same kinds in the same order therefore share a program and differ only in their
    // uniforms.
    GlProgram& program = Program(features | GlShaders::LightCount(std::popcount(lights)) | LightKinds(lights));
    if (!program.id()) return nullptr;
    // Comes before SetDrawLights because it makes the program current and, for a new camera,
    // clears the remembered mask.
    SetFrameUniforms(program);
    SetDrawLights(program, lights);
    return &program;
}

// Sends the material to the program in use. The features must be those the program was built with,
// since they decide which uniforms and textures are set. Texture units 0, 1 and 2 match the
// sampler numbers given in SetFrameUniforms.
void GlRenderer::BindMaterial(GlProgram& program, const Material& m, unsigned features) {
    glUniform4fv(program.Uniform("baseColour"), 1, glm::value_ptr(m.color));
    glUniform3fv(program.Uniform("emission"), 1, glm::value_ptr(m.emission));
    glUniform1f(program.Uniform("alphaCutoff"), m.alphaCutoff);
    if (features & GlShaders::kReflective) {
        glUniform1f(program.Uniform("glossiness"), std::clamp(m.glossiness, 0.0f, 1.0f));
        glUniform1f(program.Uniform("metallic"), std::clamp(m.metallic, 0.0f, 1.0f));
    }
    if (features & GlShaders::kTextured) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureName(*m.GetTexture("_MainTex")));
    }
    if (features & GlShaders::kGround) {
        glm::vec3 layers[4];
        for (int i = 0; i < 4; ++i) layers[i] = m.GroundLayerColor(i);
        glUniform3fv(program.Uniform("groundColours"), 4, glm::value_ptr(layers[0]));
        auto control = m.GetTexture("_Control");
        // Full weight on the first layer and none on the others, for ground that has no control
        // texture.
        static std::shared_ptr<Texture2D> untouched = Texture2D::Solid({1, 0, 0, 0});
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, TextureName(*(control ? control : untouched)));
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, TextureName(*GroundNoise()));
        // Leaves unit 0 active again, so a later bind that names no unit does not replace the
        // noise texture.
        glActiveTexture(GL_TEXTURE0);
    }
    if (m.doubleSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
}

int GlRenderer::BindMesh(const Mesh& mesh) {
    GlMesh& copy = GlMesh::Of(mesh, device_);
    copy.Bind(mesh);
    return copy.indexCount();
}

unsigned GlRenderer::TextureName(const Texture2D& texture) { return GlTexture::Of(texture, device_).Upload(texture); }

void GlRenderer::DrawCamera(const Camera& camera, const VisibleSet& visible, const std::vector<Light*>& lights,
                            const ShadowMap& shadows, int width, int height, RenderStats& stats) {
    FrameState& f = *frame_;
    // Marks the uniforms of every program as out of date for this camera.
    ++f.serial;
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(1, height));
    f.viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    f.cameraPosition = camera.transform().position();
    f.cameraRight = camera.transform().right();
    f.cameraUp = camera.transform().up();
    f.viewport = {width, height};
    f.orthographic = camera.orthographic;
    // Perspective gives the scale at a distance of 1 m, which DetailLevel divides by the real
    // distance; orthographic gives it for any distance. At 1080 pixels high, a half height of 5 m
    // makes 108 pixels per metre, and a 60 degree view about 935 at 1 m.
    f.pixelsPerMetre = camera.orthographic ? static_cast<float>(height) / (2.0f * std::max(camera.orthographicSize, 1e-3f))
                                           : static_cast<float>(height) / (2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
    for (int layer = 0; layer < Camera::kLayerCount; ++layer) {
        const float fade = camera.FadeDistanceForLayer(layer), end = camera.CullDistanceForLayer(layer);
        // Holds where the fade starts and ends: a fade of 40 before a cull distance of 200 gives
        // (160, 200). An end of 0 tells DrawMeshes that the layer does not fade.
        f.layerFade[layer] = fade > 0.0f ? glm::vec2(end - fade, end) : glm::vec2(0.0f);
    }
    f.fog = camera.fog;
    f.daylight = camera.daylight;
    // An end no farther than the start leaves no range to fade over, so it counts as no fog.
    f.fogged = RenderSettings::fogEnabled && camera.fog && RenderSettings::fogEnd > RenderSettings::fogStart;
    f.sunlit = camera.daylight || RenderSettings::sunIntensity * glm::length(RenderSettings::sunColor) > 0.0f;
    f.moonlit = !camera.daylight && glm::length(RenderSettings::moonColor) > 0.0f;
    f.lightCount = 0;
    for (Light* light : lights) {
        // A map in daylight shows the land, not the lamps of the night.
        if (camera.daylight) break;
        // When there are more lamps than the shader takes, those earliest in the list are kept.
        if (f.lightCount >= GlShaders::kMaxLights) break;
        const int i = f.lightCount++;
        // LightKinds turns these numbers back into shader kinds, so the two must change together.
        const float kind = light->lightType == LightType::Directional ? 0.0f
                           : light->lightType == LightType::Point     ? 1.0f
                           : light->projectsBeam()                    ? 3.0f
                                                                      : 2.0f;
        f.lightPosition[i] = glm::vec4(light->worldPosition(), kind);
        f.lightColour[i] = glm::vec4(light->color * light->intensity, std::max(0.01f, light->effectiveRange()));
        // The shader side gets a cosine to compare with: a full cone of 60 degrees stores cos 30,
        // about 0.866.
        f.lightDirection[i] = glm::vec4(light->worldDirection(), std::cos(glm::radians(light->spotAngle * 0.5f)));
    }
    stats.lights = std::max(stats.lights, f.lightCount);
    UseShadows(shadows, lights);

    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    // Clearing depth obeys the depth mask, so writing has to be on before the clear below.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    if (camera.clearSky) {
        const glm::vec3 sky = RenderSettings::skyColor;
        glClearColor(sky.r, sky.g, sky.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_BLEND);
    // The ground lies behind everything standing on it and fills most of the screen: drawn
    // after the meshes and plants, the pixels they hide fail the early depth test instead of
    // being shaded and then painted over. Fields and roads lie on the terrain: smallest first.
    std::vector<MeshRenderer*> standing;
    std::vector<std::pair<float, MeshRenderer*>> lying;
    for (MeshRenderer* r : visible.opaque) {
        const Bounds box = r->worldBounds();
        // The ground area is the sort key: a road of 200 by 10 m counts 2000 and goes before a
        // terrain of 1000 by 1000 m.
        if (LiesFlat(*r, box)) lying.push_back({(box.max.x - box.min.x) * (box.max.z - box.min.z), r});
        else standing.push_back(r);
    }
    // A stable sort keeps pieces of equal area in the order of the visible list, so which one wins
    // at equal depth does not change by itself between frames.
    std::stable_sort(lying.begin(), lying.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<MeshRenderer*> ground;
    for (auto& [area, r] : lying) ground.push_back(r);
    // A software rasteriser shades what was sent when it is flushed, while this thread goes
    // on sending the rest: flushing between the big groups lets the two overlap.
    DrawMeshes(standing, false, stats);
    glFlush();
    DrawChunks(visible, stats);
    glFlush();
    // Equal depths keep what lies on top (drawn first).
    glDepthFunc(GL_LESS);
    DrawMeshes(ground, false, stats, true);
    glDepthFunc(GL_LEQUAL);
    // An orthographic camera keeps the flat colour of the clear, as its parallel rays would all
    // meet the sky at one point.
    if (camera.clearSky && !camera.orthographic) DrawSky(camera, aspect);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are tested against the opaque depth but write none, so one drawn early does
    // not cut out another behind it.
    glDepthMask(GL_FALSE);
    DrawMeshes(visible.transparent, true, stats);
    DrawSprites(visible, camera, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // A double-sided material may have left culling off.
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
    ++stats.cameras;
}

void GlRenderer::DrawSky(const Camera& camera, float aspect) {
    const bool stars = RenderSettings::starVisibility > 0.0f;
    // A full overcast takes sun and moon out of the shader altogether; stars depend on
    // starVisibility alone.
    const bool clear = RenderSettings::overcast < 1.0f;
    const bool sun = clear && RenderSettings::sunIntensity * glm::length(RenderSettings::sunColor) > 0.0f;
    const bool moon = clear && glm::length(RenderSettings::moonColor) > 0.0f;
    // The three choices make an index from 0 to 7: stars and moon without a sun give 1 + 4 = 5. A
    // variant is compiled when a sky first needs it.
    std::unique_ptr<GlProgram>& sky = skyPrograms_[(stars ? 1 : 0) | (sun ? 2 : 0) | (moon ? 4 : 0)];
    if (!sky) sky = std::make_unique<GlProgram>();
    if (!sky->Ensure(GlShaders::SkyVertex(), GlShaders::SkyFragment(stars, sun, moon))) return;
    if (!skyVao_) glGenVertexArrays(1, &skyVao_);
    glm::mat4 viewRotation = camera.ViewMatrix();
    // Dropping the translation leaves the rotation only, so the sky does not shift as the camera
    // moves.
    viewRotation[3] = glm::vec4(0, 0, 0, 1);
    // The inverse leads from clip space back to world directions, which lets the shader find where
    // each pixel looks.
    const glm::mat4 inverse = glm::inverse(camera.ProjectionMatrix(aspect) * viewRotation);
    glUseProgram(sky->id());
    glUniformMatrix4fv(sky->Uniform("inverseViewRotation"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(sky->Uniform("skyColour"), 1, glm::value_ptr(RenderSettings::skyColor));
    glUniform3fv(sky->Uniform("zenithColour"), 1, glm::value_ptr(RenderSettings::zenithColor));
    glUniform1f(sky->Uniform("starVisibility"), std::clamp(RenderSettings::starVisibility, 0.0f, 1.0f));
    SetSunUniforms(*sky);
    glUniform1f(sky->Uniform("overcast"), std::clamp(RenderSettings::overcast, 0.0f, 1.0f));
    // The sky must not write depth, or blended surfaces drawn afterwards could be tested against
    // it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVao_);
    // Three vertices with no buffer behind them; the vertex shader has to place them from their
    // ids.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

// Draws the meshes in the order given. With byLight a lit mesh that lamps reach is drawn in
// several parts with different lamps; otherwise it is one part with every lamp touching its box.
// Meshes without triangles are skipped.
void GlRenderer::DrawMeshes(const std::vector<MeshRenderer*>& meshes, bool /*transparent*/, RenderStats& stats, bool byLight) {
    for (MeshRenderer* renderer : meshes) {
        auto mesh = renderer->mesh();
        if (!mesh || mesh->indices.empty()) continue;
        // Keeps a layer number out of range from reading past layerFade.
        const int layer = std::clamp(renderer->layer(), 0, Camera::kLayerCount - 1);
        const glm::vec2 fade = frame_->layerFade[layer];
        const unsigned features = MaterialFeatures(renderer->material) | (fade.y > 0.0f ? GlShaders::kFade : 0u);
        const Bounds worldBox = renderer->worldBounds();
        const unsigned lights = LightsReaching(worldBox);
        // The ground spreads under every lamp but each lamp lights only a patch of it.
        const std::vector<DrawPart> parts = byLight && (features & GlShaders::kLit) && lights
                                                ? PartsByLight(*renderer, worldBox, lights)
                                                : std::vector<DrawPart>{DrawPart{0, 0, 0, 0, lights, false}};
        GlProgram* bound = nullptr;
        GlMesh::Range range;
        for (const DrawPart& part : parts) {
            GlProgram* program = UseSurfaceProgram(features, part.lights);
            // A program that does not build ends this mesh, and the next one is still tried.
            if (!program) break;
            // Parts with different lamps can share a program. Material, model matrix and mesh then
            // stay bound, and only the lamp uniforms change.
            if (program != bound) {
                bound = program;
                BindMaterial(*program, renderer->material, features);
                if (features & GlShaders::kFade) glUniform2fv(program->Uniform("fadeRange"), 1, glm::value_ptr(fade));
                const glm::mat4 model = renderer->transform().localToWorldMatrix();
                glUniformMatrix4fv(program->Uniform("model"), 1, GL_FALSE, glm::value_ptr(model));
                BindMesh(*mesh);
                // The ranges are filled in by the bind just above, so the level is looked up after
                // it.
                range = GlMesh::Of(*mesh, device_).level(DetailLevel(*renderer, *mesh, worldBox));
            }
            if (part.scissored) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(part.x, part.y, part.width, part.height);
            } else {
                // The last part from PartsByLight is unscissored and follows scissored ones, so
                // the test has to be switched off again.
                glDisable(GL_SCISSOR_TEST);
            }
            glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<uintptr_t>(range.first) * sizeof(uint32_t)));
            ++stats.drawCalls;
            // The range counts indices, three to a triangle, at the detail level really drawn.
            stats.trianglesDrawn += range.count / 3;
        }
        glDisable(GL_SCISSOR_TEST);
        // Counted once per mesh, however many parts it took; drawCalls counts the parts.
        if (bound) ++stats.meshesDrawn;
    }
}

int GlRenderer::DetailLevel(const MeshRenderer& renderer, const Mesh& mesh, const Bounds& worldBox) const {
    // Level 0 is the full mesh: used when detail reduction is off or the mesh has no coarser
    // levels.
    if (QualitySettings::detailPixels <= 0.0f || mesh.detailLevels.empty()) return 0;
    const FrameState& f = *frame_;
    // The mesh's units to metres (the game's objects scale uniformly), then to pixels at
    // the box's nearest point.
    const float metresPerUnit = glm::length(glm::vec3(renderer.transform().localToWorldMatrix()[0]));
    float pixelsPerMetre = f.pixelsPerMetre;
    if (!f.orthographic) {
        // Clamping the camera position to the box gives the box's nearest point. Inside the box
        // the distance is 0, and the floor of 0.01 below avoids dividing by it.
        const float distance = glm::distance(f.cameraPosition, glm::clamp(f.cameraPosition, worldBox.min, worldBox.max));
        pixelsPerMetre /= std::max(distance, 0.01f);
    }
    // For example, 935 pixels per metre at 1 m become about 47 at 20 m, and a mesh scaled by 2
    // passes about 94 pixels per unit.
    return MeshLod::LevelFor(mesh, pixelsPerMetre * metresPerUnit, QualitySettings::detailPixels);
}

// Splits a ground mesh into screen rectangles by the lamps that light them, so a pixel is not
// shaded for lamps far from it. It finds the patch of ground under each lamp, lets LightRegions
// cut the screen by those shapes, and leaves the lamp set with the largest area to one unscissored
// draw at the end.
std::vector<GlRenderer::DrawPart> GlRenderer::PartsByLight(const MeshRenderer& renderer, const Bounds& worldBox,
                                                           unsigned lights) const {
    const FrameState& f = *frame_;
    const glm::mat4 model = renderer.transform().localToWorldMatrix();
    const glm::mat4 toLocal = glm::inverse(model);
    const GroundHeights& heights = GlMesh::Of(*renderer.mesh(), device_).Heights(*renderer.mesh());
    std::vector<LightRegions::Reach> reach;
    for (int i = 0; i < f.lightCount; ++i) {
        if (!(lights >> i & 1u)) continue;
        const LampReach lamp = Lamp(i);
        // Only the ground under the lamp's light, as high as it lies there, can catch it.
        if (lamp.directional()) {
            // A directional lamp has no limited reach, so it covers the whole box.
            reach.push_back({i, worldBox, LightRegions::Corners(worldBox)});
            continue;
        }
        // The heights are kept in the mesh's own space, so the lamp's box goes there first and the
        // answer is brought back to the world below.
        const std::optional<Bounds> local = heights.Over(lamp.box().Transformed(toLocal));
        if (!local) continue;
        const Bounds there = local->Transformed(model);
        // Boxes grow when they are turned between spaces; cutting back to the mesh's world box
        // removes what sticks out. Nothing left means the lamp misses the mesh.
        const Bounds under{glm::max(there.min, worldBox.min), glm::min(there.max, worldBox.max)};
        if (glm::any(glm::greaterThan(under.min, under.max))) continue;
        // Narrowing the lamp's shape to the heights where ground lies gives a smaller outline on
        // screen than its full volume would.
        std::vector<glm::vec3> hull = lamp.HullBetween(under.min.y, under.max.y);
        if (!hull.empty()) reach.push_back({i, under, std::move(hull)});
    }
    const std::vector<LightRegions::Region> regions = LightRegions::Split(f.viewProjection, f.viewport, reach);
    std::map<unsigned, long> areas;
    // Several rectangles can have the same lamps, so their pixels are added up per mask.
    for (const LightRegions::Region& r : regions) areas[r.lights] += static_cast<long>(r.width) * r.height;
    // With one lamp set at most, splitting gains nothing: the mesh is drawn whole, with the
    // original mask if no region came back.
    if (areas.size() <= 1) return {DrawPart{0, 0, 0, 0, areas.empty() ? lights : areas.begin()->first, false}};
    // If mask 0 covers 1,500,000 pixels, mask 1 covers 200,000 and mask 3 covers 50,000, then 0 is
    // left for last and only the rectangles of 1 and 3 are scissored.
    const unsigned most = std::max_element(areas.begin(), areas.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    std::vector<DrawPart> parts;
    for (const LightRegions::Region& r : regions) {
        if (r.lights != most) parts.push_back({r.x, r.y, r.width, r.height, r.lights, true});
    }
    // Puts rectangles with the same lamps next to each other, so DrawMeshes changes program and
    // lamp uniforms less often.
    std::stable_sort(parts.begin(), parts.end(), [](const DrawPart& a, const DrawPart& b) { return a.lights < b.lights; });
    // Drawn last over the whole mesh. Under GL_LESS the pixels already filled by the scissored
    // parts have equal depth and are rejected, so this part fills only the rest; put first, it
    // would take the pixels that need the other lamps.
    parts.push_back({0, 0, 0, 0, most, false});
    return parts;
}

}  // namespace furrow
