#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class btVector3;
class btQuaternion;
class btTransform;

namespace furrow::bullet {

// Conversions between the game's math types and Bullet's (definitions next to Bullet).
btVector3 ToBt(const glm::vec3& v);
btQuaternion ToBt(const glm::quat& q);
btTransform ToBt(const glm::vec3& position, const glm::quat& rotation);
glm::vec3 ToGlm(const btVector3& v);
glm::quat ToGlm(const btQuaternion& q);
glm::vec3 PositionOf(const btTransform& t);
glm::quat RotationOf(const btTransform& t);

}  // namespace furrow::bullet
