#include "platform/render/shadow_map.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/light.h"
#include "platform/render/render_settings.h"

namespace furrow {

namespace {
constexpr float kSunDepth = 300.0f;      // metres of casters above and below the ground's focus
constexpr float kLowestSun = 0.05f;      // sine of the sun's height below which the lamps cast
constexpr float kLampNear = 0.15f;

glm::vec3 UpFor(const glm::vec3& direction) {
    return std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
}
}  // namespace

ShadowMap::ShadowMap(int size) : size_(std::max(1, size)) {}

ShadowMap::View ShadowMap::Choose(const glm::vec3& eye, const glm::vec3& forward, const std::vector<Light*>& lights,
                                  int mapSize) {
    const glm::vec3 sun = RenderSettings::sunDirection;
    if (RenderSettings::sunIntensity > 0.05f && glm::length(sun) > 0.0f && -glm::normalize(sun).y > kLowestSun) {
        return SunView(eye, forward, mapSize);
    }
    const Light* best = nullptr;
    float bestReach = 0.0f;
    for (const Light* light : lights) {
        if (light->lightType != LightType::Spot || !light->shadows || light->intensity <= 0.0f) continue;
        // How far the camera is from the edge of the lamp's reach: the lamp lighting what the
        // player looks at wins, usually the headlights of the machine being driven.
        const float reach = glm::distance(eye, light->worldPosition()) - light->effectiveRange();
        if (reach > RenderSettings::shadowDistance * 0.5f) continue;
        if (!best || reach < bestReach) {
            best = light;
            bestReach = reach;
        }
    }
    return best ? LampView(*best, mapSize) : View{};
}

ShadowMap::View ShadowMap::SunView(const glm::vec3& eye, const glm::vec3& forward, int mapSize) {
    const float side = std::max(RenderSettings::shadowDistance, 1.0f);
    glm::vec3 ahead(forward.x, 0.0f, forward.z);
    ahead = glm::length(ahead) > 0.01f ? glm::normalize(ahead) : glm::vec3(0.0f);
    const glm::vec3 focus = eye + ahead * (side * 0.35f);
    const glm::vec3 direction = glm::normalize(RenderSettings::sunDirection);
    const glm::mat4 turn = glm::lookAt(glm::vec3(0.0f), direction, UpFor(direction));
    // The square moves in whole texels, so shadow edges do not crawl as the camera moves.
    const float texel = side / static_cast<float>(mapSize);
    glm::vec3 centre(turn * glm::vec4(focus, 1.0f));
    centre.x = std::round(centre.x / texel) * texel;
    centre.y = std::round(centre.y / texel) * texel;
    const float half = side * 0.5f;
    const glm::mat4 projection = glm::ortho(centre.x - half, centre.x + half, centre.y - half, centre.y + half,
                                            -centre.z - kSunDepth, -centre.z + kSunDepth);
    View view;
    view.active = true;
    view.viewProjection = projection * turn;
    view.normalOffset = texel * 1.5f;
    return view;
}

ShadowMap::View ShadowMap::LampView(const Light& lamp, int mapSize) {
    const glm::vec3 position = lamp.worldPosition();
    const glm::vec3 direction = lamp.worldDirection();
    const float range = std::max(lamp.effectiveRange(), kLampNear * 2.0f);
    const float fov = std::clamp(lamp.spotAngle + 10.0f, 10.0f, 160.0f);
    View view;
    view.active = true;
    view.lamp = &lamp;
    view.viewProjection = glm::perspective(glm::radians(fov), 1.0f, kLampNear, range) *
                          glm::lookAt(position, position + direction, UpFor(direction));
    // A texel's width ten metres out, where the beam meets the road.
    view.normalOffset = 10.0f * std::tan(glm::radians(fov * 0.5f)) * 2.0f / static_cast<float>(mapSize) * 1.5f;
    return view;
}

glm::mat4 ShadowMap::TextureMatrix(const View& view) {
    const glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    return bias * view.viewProjection;
}

}  // namespace furrow
