/*
 * Puts the shared lighting fields back to the values their declarations start with; the two lists
 * repeat the same numbers, so a default changed in one must change in the other.
 */
#include "platform/render/render_settings.h"

namespace furrow {

void RenderSettings::ResetToDefaults() {
    sunDirection = {-0.3f, -0.8f, 0.5f};
    sunColor = {1.0f, 0.96f, 0.88f};
    sunIntensity = 1.0f;
    ambientColor = {0.35f, 0.38f, 0.42f};
    moonDirection = {0.3f, -0.8f, 0.5f};
    moonColor = glm::vec3(0.0f);
    overcast = 0.0f;
    skyColor = {0.55f, 0.72f, 0.92f};
    fogEnabled = true;
    fogStart = 150.0f;
    fogEnd = 600.0f;
    zenithColor = {0.3f, 0.5f, 0.85f};
    starVisibility = 0.0f;
    shadows = false;
    shadowDistance = 60.0f;
    shadowStrength = 0.75f;
    reflections = false;
    wetness = 0.0f;
}

}  // namespace furrow
