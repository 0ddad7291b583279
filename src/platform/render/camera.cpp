/*
 * Turns a camera's fields into what drawing and culling need. ViewMatrix and ProjectionMatrix
 * together take a world point to clip space, and WorldToScreenPoint carries it on to pixels. The
 * per-layer distances are read through accessors that apply the quality scale and the far plane,
 * so a layer index out of range still gets a usable number.
 */
#include "platform/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/content/component_registry.h"
#include "platform/render/quality_settings.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace furrow {

void Camera::Describe(FieldTable<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("layerCullDistances", &Camera::layerCullDistances)
        .Field("layerFadeDistances", &Camera::layerFadeDistances)
        .Field("clearSky", &Camera::clearSky)
        .Field("isMain", &Camera::isMain)
        .Field("fog", &Camera::fog)
        .Field("daylight", &Camera::daylight);
}

void Camera::Awake() {
    // Content may list fewer than 32 distances: the missing ones become 0, meaning the far plane
    // or no fade, and extra ones are cut.
    layerCullDistances.resize(kLayerCount, 0.0f);
    layerFadeDistances.resize(kLayerCount, 0.0f);
}

// The first candidate is only a fallback, so the walk goes on until a camera marked isMain turns
// up. Null when no world is current or no camera qualifies.
Camera* Camera::main() {
    World* world = World::Current();
    if (!world) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : world->FindObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled() || c->targetTexture) continue;
        if (c->isMain) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::CullDistanceForLayer(int layer) const {
    if (layer < 0 || layer >= kLayerCount || static_cast<size_t>(layer) >= layerCullDistances.size()) return farClipPlane;
    const float d = layerCullDistances[static_cast<size_t>(layer)];
    // With a scale of 0.5 a distance of 200 culls at 100; 0 or less means the far plane.
    return d > 0.0f ? std::min(d * QualitySettings::cullDistanceScale, farClipPlane) : farClipPlane;
}

float Camera::FadeDistanceForLayer(int layer) const {
    if (layer < 0 || layer >= kLayerCount || static_cast<size_t>(layer) >= layerFadeDistances.size()) return 0.0f;
    const float fade = layerFadeDistances[static_cast<size_t>(layer)];
    // Capped at the cull distance so the fade cannot start behind the camera: a scaled fade of 50
    // on a layer culled at 30 becomes 30.
    return fade > 0.0f ? std::min(fade * QualitySettings::cullDistanceScale, CullDistanceForLayer(layer)) : 0.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    // Camera-local axes are the world's (x right, y up, z ahead); GL looks down -z, so the
    // backend's view space is the camera-local space with z mirrored.
    const glm::vec3 p = transform().position();
    const glm::quat q = transform().rotation();
    const glm::mat4 worldToCamera = glm::mat4_cast(glm::inverse(q)) * glm::translate(glm::mat4(1.0f), -p);
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * worldToCamera;
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect;
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, int screenWidth, int screenHeight) const {
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(std::max(1, screenHeight));
    const glm::vec4 clip = ProjectionMatrix(aspect) * ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec3 local = transform().InverseTransformPoint(world);
    // A point level with a perspective camera has w near 0 and no pixel position; only its depth
    // means anything.
    if (std::abs(clip.w) < 1e-6f) return {0, 0, local.z};
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    // NDC y points up while pixel rows count down, hence the flipped sign: y = 1 lands on row 0, y
    // = -1 on screenHeight.
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(screenWidth), (0.5f - ndc.y * 0.5f) * static_cast<float>(screenHeight),
            local.z};
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::Camera)
