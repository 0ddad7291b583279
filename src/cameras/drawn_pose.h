#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace furrow {

class Transform;

// Where a transform will be drawn this frame. During the after-frame pass a moving vehicle's
// transforms still hold the last physics step; the physics blends them between steps just
// before drawing. A camera that follows the raw pose would shake against the blended model,
// so the follow cameras aim at the blended pose instead.
class DrawnPose {
public:
    static glm::vec3 Position(const Transform& t);
    static glm::quat Rotation(const Transform& t);
    static glm::vec3 EulerAngles(const Transform& t);  // degrees, 0..360
    // A point given in t's space, where it will be drawn.
    static glm::vec3 TransformPoint(const Transform& t, const glm::vec3& local);
};

}  // namespace furrow
