#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/field_table.h"

namespace furrow {

struct Vec3Key {
    float t = 0.0f;
    glm::vec3 v{0.0f};
    static void Describe(FieldTable<Vec3Key>& table);
};
struct FloatKey {
    float t = 0.0f;
    float v = 0.0f;
    static void Describe(FieldTable<FloatKey>& table);
};

// What a clip says about its object at one moment; unset channels are left alone.
struct AnimationPose {
    std::optional<glm::vec3> position;
    std::optional<glm::vec3> euler;
    std::optional<glm::vec3> scale;
    std::optional<float> alpha;
    // Linear blend (eulers per component, so keep them within 180° of each other).
    static AnimationPose Blend(const AnimationPose& a, const AnimationPose& b, float w);
};

// Key frames of a transform (local position, euler degrees, scale) and an alpha, linearly
// interpolated. Content:
//   { "name": "open", "loop": false,
//     "position": [ { "t": 0, "v": [0, 0, 0] }, { "t": 0.5, "v": [0, 1, 0] } ],
//     "euler": [...], "scale": [...], "alpha": [ { "t": 0, "v": 0 }, { "t": 1, "v": 1 } ] }
struct AnimationClip {
    std::string name;
    bool loop = false;
    std::vector<Vec3Key> position;
    std::vector<Vec3Key> euler;
    std::vector<Vec3Key> scale;
    std::vector<FloatKey> alpha;

    static void Describe(FieldTable<AnimationClip>& t);

    float length() const;
    AnimationPose Sample(float time) const;
};

}  // namespace furrow
