// Particles (soft camera-facing discs) and lines (camera-facing ribbons), rebuilt on the
// CPU every frame into one stream buffer.
#include <GL/glew.h>

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/camera.h"
#include "platform/render/gl_program.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/gl_vertex.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/visible_set.h"
#include "platform/scene/transform.h"

namespace furrow {

namespace {

// Appends four corners in order around the quad, with a at uv (0,0) and c at (1,1). The index
// pattern in DrawSprites relies on this order and on there being exactly four vertices per quad.
// The normal only fills the vertex layout; the sprite shader does not read it.
void AddQuad(std::vector<GlVertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, uint32_t colour) {
    const glm::vec3 n(0, 1, 0);
    out.push_back({a, n, {0, 0}, colour});
    out.push_back({b, n, {1, 0}, colour});
    out.push_back({c, n, {1, 1}, colour});
    out.push_back({d, n, {0, 1}, colour});
}

// Gives each pair of neighbouring points its own quad, so n points make at most n - 1. Writing the
// test as i + 1 < size keeps an empty list from wrapping around below zero.
void AddLine(std::vector<GlVertex>& out, const LineRenderer& line, glm::vec3 cameraPosition) {
    const std::vector<glm::vec3> points = line.WorldPoints();
    const uint32_t colour = GlVertex::Pack(line.color);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const glm::vec3 p0 = points[i], p1 = points[i + 1];
        const glm::vec3 along = p1 - p0;
        // The cross product is at right angles both to the segment and to the view from its
        // midpoint, which turns the ribbon's flat side to the camera.
        glm::vec3 side = glm::cross(along, cameraPosition - (p0 + p1) * 0.5f);
        // The product vanishes when the two points coincide or the segment points straight at the
        // camera. There is no direction to normalize then, so the segment is left out.
        if (glm::length(side) < 1e-6f) continue;
        side = glm::normalize(side) * (line.width * 0.5f);
        AddQuad(out, p0 - side, p0 + side, p1 + side, p1 - side, colour);
    }
}

// The light the frame's lamps throw on a point, as the surface shader's lamps light a face
// turned to them (kinds by lightPosition's w: 0 directional, 1 point, 2 spot, 3 beam): a
// drop falling through a headlight's beam glints in it.
glm::vec3 LampLightAt(glm::vec3 at, const glm::vec4* position, const glm::vec4* colour, const glm::vec4* direction, int count) {
    glm::vec3 light(0.0f);
    for (int i = 0; i < count; ++i) {
        const float kind = position[i].w;
        if (kind < 0.5f) continue;  // the extra directional lights light the scene, not the air
        const glm::vec3 d = glm::vec3(position[i]) - at;
        const float reach = glm::length(d) / colour[i].a;
        if (reach >= 1.0f) continue;
        float attenuation = kind > 2.5f ? 1.0f - reach * reach : (1.0f - reach) * (1.0f - reach);
        if (kind > 1.5f) {
            const float cosAngle = glm::dot(-glm::normalize(d), glm::vec3(direction[i]));
            const float edge = direction[i].w;
            attenuation *= glm::smoothstep(edge, glm::mix(edge, 1.0f, 0.25f), cosAngle);
        }
        light += glm::vec3(colour[i]) * attenuation;
    }
    return light;
}

// A particle drawn along its motion: from where it was `seconds` ago to where it is, as wide
// as its size, turned to face the camera, in its colour times `light`. `pixelsPerMetre` (at
// a metre's distance) widens one thinner on screen than the system's minPixelWidth, and thins
// its colour by as much.
void AddStreak(std::vector<GlVertex>& out, const ParticleSystem& system, const ParticleSystem::Particle& p, glm::vec3 cameraPosition,
               float pixelsPerMetre, glm::vec3 light) {
    const glm::vec3 toCamera = cameraPosition - p.position;
    const float distance = glm::length(toCamera);
    const float nearness = system.nearFade > 0.0f ? glm::smoothstep(system.nearFade * 0.5f, system.nearFade, distance) : 1.0f;
    if (nearness <= 0.0f) return;
    const glm::vec3 tail = p.position - p.velocity * system.velocityStretch;
    glm::vec3 side = glm::cross(p.position - tail, toCamera);
    if (glm::length(side) < 1e-6f) side = glm::vec3(1, 0, 0);
    const float minWidth = system.minPixelWidth * distance / std::max(pixelsPerMetre, 1e-3f);
    const float width = std::max(p.size, minWidth);
    glm::vec4 colour(glm::min(glm::vec3(p.color) * light, glm::vec3(1.0f)), p.color.a);
    colour.a *= nearness * p.size / width;
    side = glm::normalize(side) * (width * 0.5f);
    AddQuad(out, tail - side, tail + side, p.position + side, p.position - side, GlVertex::Pack(colour));
}

// Sprite programs' looks, as the fragment shader's `spriteKind` tells them apart.
enum SpriteKind { kSolidRibbon = 0, kSoftDisc = 1, kStreak = 2 };

}  // namespace

void GlRenderer::DrawSprites(const VisibleSet& visible, const Camera& camera, RenderStats& stats) {
    if (visible.particles.empty() && visible.lines.empty()) return;
    std::vector<GlVertex> vertices;
    const glm::vec3 right = frame_->cameraRight * 0.5f, up = frame_->cameraUp * 0.5f;
    for (const ParticleSystem* system : visible.particles) {
        if (system->velocityStretch > 0.0f) continue;
        for (const auto& p : system->particles()) {
            const glm::vec3 r = right * p.size, u = up * p.size;
            AddQuad(vertices, p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, GlVertex::Pack(p.color));
        }
    }
    const size_t discQuads = vertices.size() / 4;
    const glm::vec3 sceneLight = glm::min(RenderSettings::ambientColor + RenderSettings::sunColor * RenderSettings::sunIntensity +
                                              RenderSettings::moonColor,
                                          glm::vec3(1.0f));
    // Drops catch the light of the whole sky, so they show paler than the grey behind them.
    const glm::vec3 dropLight = glm::max(sceneLight, RenderSettings::skyColor * 1.6f + 0.04f);
    for (const ParticleSystem* system : visible.particles) {
        if (system->velocityStretch <= 0.0f) continue;
        for (const auto& p : system->particles()) {
            const glm::vec3 lamps = LampLightAt(p.position, frame_->lightPosition, frame_->lightColour, frame_->lightDirection,
                                                frame_->lightCount);
            AddStreak(vertices, *system, p, frame_->cameraPosition, frame_->pixelsPerMetre, dropLight + lamps);
        }
    }
    const size_t particleQuads = vertices.size() / 4;
    for (const LineRenderer* line : visible.lines) AddLine(vertices, *line, camera.transform().position());
    const size_t quads = vertices.size() / 4;
    if (quads == 0) return;

    if (!spriteProgram_) spriteProgram_ = std::make_unique<GlProgram>();
    if (!spriteProgram_->Ensure(GlShaders::SpriteVertex(), GlShaders::SpriteFragment())) return;
    if (!spriteVao_) {
        GlVertex::CreateVertexArray(spriteVao_, spriteVbo_, spriteIbo_);
    }
    glBindVertexArray(spriteVao_);
    if (quads > spriteIndexCapacity_) {
        std::vector<uint32_t> indices;
        spriteIndexCapacity_ = quads * 2;
        for (uint32_t q = 0; q < spriteIndexCapacity_; ++q) {
            const uint32_t b = q * 4;
            indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GlVertex)), vertices.data(), GL_STREAM_DRAW);
    glUseProgram(spriteProgram_->id());
    glUniformMatrix4fv(spriteProgram_->Uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(frame_->viewProjection));
    glDisable(GL_CULL_FACE);
    auto draw = [&](size_t first, size_t count, SpriteKind kind) {
        if (count == 0) return;
        glUniform1i(spriteProgram_->Uniform("spriteKind"), kind);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT, reinterpret_cast<void*>(first * 6 * sizeof(uint32_t)));
        ++stats.drawCalls;
    };
    if (particleQuads > 0) {
        glUniform3fv(spriteProgram_->Uniform("sceneLight"), 1, glm::value_ptr(sceneLight));
        draw(0, discQuads, kSoftDisc);
        draw(discQuads, particleQuads - discQuads, kStreak);
    }
    draw(particleQuads, quads - particleQuads, kSolidRibbon);
    glEnable(GL_CULL_FACE);
}

}  // namespace furrow
