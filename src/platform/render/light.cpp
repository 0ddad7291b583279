/*
 * Registers the light component with its content fields, and derives its world position and beam
 * direction from the object's transform.
 */
#include "platform/render/light.h"

#include "platform/content/component_registry.h"
#include "platform/scene/transform.h"

namespace furrow {

void Light::Describe(FieldTable<Light>& t) {
    t.Field("lightType", &Light::lightType)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle)
        .Field("pitch", &Light::pitch)
        .Field("farDistance", &Light::farDistance)
        .Field("shadows", &Light::shadows);
}

glm::vec3 Light::worldDirection() const {
    // Positive pitch tips the beam down, as the game's pitch angles do.
    const glm::quat tilt = Transform::EulerToQuat(glm::vec3(pitch, 0.0f, 0.0f));
    // The tilt applies first, in the object's own space, then the object's rotation. An unrotated
    // light with pitch 90 therefore shines straight down, along (0, -1, 0).
    return glm::normalize(transform().rotation() * (tilt * glm::vec3(0, 0, 1)));
}

glm::vec3 Light::worldPosition() const { return transform().position(); }

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::Light)
