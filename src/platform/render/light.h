#pragma once
#include <glm/glm.hpp>

#include "platform/content/field_table.h"
#include "platform/scene/component.h"

namespace furrow {

enum class LightType { Directional, Point, Spot };
template <> struct EnumNames<LightType> {
    static constexpr const char* names[] = {"directional", "point", "spot"};
};

// A light source: street lamps (point), headlights (spot, tilted down by "pitch" and reaching
// "farDistance" like a projected cone), extra directional lights. The sun itself comes from
// RenderSettings. Content:
//   { "type": "Light", "lightType": "spot", "color": [1, 0.95, 0.8], "intensity": 2,
//     "range": 30, "spotAngle": 50, "pitch": 8, "farDistance": 40, "shadows": true }
// A spot shines along its object's forward (+z) turned down by pitch degrees.
class Light : public Component {
public:
    LightType lightType = LightType::Point;
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;        // metres; the light fades to nothing there
    float spotAngle = 45.0f;    // full cone angle, degrees
    float pitch = 0.0f;         // spot: degrees below the object's forward
    float farDistance = 0.0f;   // spot: > 0 overrides range (projector-style reach)
    bool shadows = true;        // spot: may cast the night's shadow map

    static void Describe(FieldTable<Light>& t);

    // A spot with a far distance is a projected beam (headlights): its light carries evenly
    // down the road to that distance instead of fading fast with it.
    bool projectsBeam() const { return lightType == LightType::Spot && farDistance > 0.0f; }
    float effectiveRange() const { return projectsBeam() ? farDistance : range; }
    glm::vec3 worldDirection() const;
    glm::vec3 worldPosition() const;
};

}  // namespace furrow
