// The shadow map: its casters drawn depth-only from the casting light, and the uniforms
// with which the cameras' surfaces look it up.
#include <GL/glew.h>

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl_program.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/gl_shadow_target.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/shadow_map.h"
#include "platform/scene/transform.h"

namespace furrow {

namespace {
// The texture unit for the shadow map. Unbinding it, binding it and the sampler uniform must all
// use the same unit.
constexpr int kShadowUnit = 3;
}

// Draws the casters' depth as the light sees them. It changes culling, polygon offset, the bound
// VAO and the framebuffer, and sets them at the end to what later passes expect: culling on,
// offset off, nothing bound.
void GlRenderer::DrawShadowMap(ShadowMap& map, const std::vector<MeshRenderer*>& casters, RenderStats& stats) {
    const ShadowMap::View& view = map.view();
    if (!view.active) return;
    if (!casterProgram_) casterProgram_ = std::make_unique<GlProgram>();
    // A failed program returns here, before the framebuffer or any other state has been touched.
    if (!casterProgram_->Ensure(GlShaders::CasterVertex(), GlShaders::CasterFragment())) return;
    // Last frame's map may still be bound for sampling; never draw into a bound texture.
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    GlShadowTarget::Of(map, device_).BeginCasters(map.size());
    glUseProgram(casterProgram_->id());
    glUniformMatrix4fv(casterProgram_->Uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Thin panels and open-backed shapes cast from either side; the slope-scaled offset keeps
    // lit faces from shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    const int modelUniform = casterProgram_->Uniform("model");
    for (MeshRenderer* caster : casters) {
        auto mesh = caster->mesh();
        // Casters without geometry are skipped and not counted in the stats.
        if (!mesh || mesh->indices.empty()) continue;
        const glm::mat4 model = caster->transform().localToWorldMatrix();
        glUniformMatrix4fv(modelUniform, 1, GL_FALSE, glm::value_ptr(model));
        const int indexCount = BindMesh(*mesh);
        glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        ++stats.shadowCasters;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Puts the shadow values into frame_, where SetShadowUniforms picks them up for each program. With
// an inactive view or no texture it clears shadowed and leaves the other shadow fields as they
// were, so they mean something only while shadowed is true.
void GlRenderer::UseShadows(const ShadowMap& map, const std::vector<Light*>& lights) {
    FrameState& f = *frame_;
    const ShadowMap::View& view = map.view();
    const unsigned texture = view.active ? GlShadowTarget::Of(map, device_).texture() : 0;
    f.shadowed = texture != 0;
    if (!f.shadowed) return;
    f.shadowMatrix = ShadowMap::TextureMatrix(view);
    f.shadowNormalOffset = view.normalOffset;
    // The map spans 0..1, so one texel of a 2048 map is 1/2048, about 0.0005.
    f.shadowTexel = 1.0f / static_cast<float>(map.size());
    // -1 says no lamp casts. Otherwise this is the lamp's place in the list, or -2 when that lies
    // beyond the frame's lights: with a lightCount of 8, a lamp at position 9 gives -2.
    f.shadowLight = -1;
    if (view.lamp) {
        const auto slot = std::find(lights.begin(), lights.end(), view.lamp) - lights.begin();
        f.shadowLight = slot < f.lightCount ? static_cast<int>(slot) : -2;
    }
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Unit 0 is made active again so that later texture binds do not replace the shadow map.
    glActiveTexture(GL_TEXTURE0);
}

// glUniform calls write to the program in use, so this program must already be current. UseShadows
// must have filled frame_ first.
void GlRenderer::SetShadowUniforms(GlProgram& program) {
    const FrameState& f = *frame_;
    glUniform1i(program.Uniform("shadowMap"), kShadowUnit);
    glUniformMatrix4fv(program.Uniform("shadowMatrix"), 1, GL_FALSE, glm::value_ptr(f.shadowMatrix));
    glUniform1f(program.Uniform("shadowNormalOffset"), f.shadowNormalOffset);
    glUniform1f(program.Uniform("shadowTexel"), f.shadowTexel);
    glUniform1f(program.Uniform("shadowStrength"), std::clamp(RenderSettings::shadowStrength, 0.0f, 1.0f));
    // "shadowLight" depends on each draw's lamps: SetDrawLights sets it.
}

}  // namespace furrow
