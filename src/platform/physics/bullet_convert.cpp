/*
 * Converts vectors, rotations and poses between glm and Bullet, component by component; a pose
 * carries no scale.
 */
#include "platform/physics/bullet_convert.h"

#include <btBulletDynamicsCommon.h>

namespace furrow::bullet {

btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
// Bullet's constructor takes w last and glm's takes it first, so the order differs between the two
// directions.
btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
btTransform ToBt(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}
glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
glm::vec3 PositionOf(const btTransform& t) { return ToGlm(t.getOrigin()); }
glm::quat RotationOf(const btTransform& t) { return ToGlm(t.getRotation()); }

}  // namespace furrow::bullet
