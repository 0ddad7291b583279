/*
 * Stores each pose relative to the parent and works out world values on demand by recursing up
 * parent_. Nothing is cached, so a change to an ancestor shows at once, and a world read costs
 * more the deeper the transform sits. World setters convert back to local values through the
 * parent's current pose. A transform is listed in its parent's children_ or, without a parent, in
 * its scene's roots_, so link and list must change together.
 */
#include "platform/scene/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"

namespace furrow {

namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // Snaps rounding noise around zero: -0.00001 plus 360 lands next to 360 and reads as 0, while
    // -90 becomes 270.
    if (d >= 360.0f - 1e-4f) d = 0.0f;
    return d;
}
}  // namespace

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat yaw = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat pitch = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat roll = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first, which gives roll, then pitch, then yaw. QuatToEuler relies
    // on this order.
    return glm::normalize(yaw * pitch * roll);
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
    const glm::vec3 f = q * glm::vec3(0, 0, 1);
    const glm::vec3 r = q * glm::vec3(1, 0, 0);
    const glm::vec3 u = q * glm::vec3(0, 1, 0);
    // Pitching by p turns forward into (0, -sin p, cos p) and yaw leaves y alone, so f.y = -0.5
    // means a pitch of 30. The clamp keeps rounding from pushing asin out of its domain.
    const float sinPitch = std::clamp(-f.y, -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    // Past about 89.7 degrees of pitch, the components used in the other branch are all close to
    // zero and their angles would be noise.
    if (std::abs(sinPitch) > 0.99999f) {
        // Looking straight up or down: roll and yaw share one axis; put it all in yaw.
        yaw = std::atan2(-r.z, r.x);
    } else {
        yaw = std::atan2(f.x, f.z);
        // r.y is sin(roll) * cos(pitch) and u.y is cos(roll) * cos(pitch); the shared factor is
        // positive here and cancels in atan2.
        roll = std::atan2(r.y, u.y);
    }
    return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation_ = EulerToQuat(degrees); }

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
    // Solves parent * local = q for local: under a parent yawed by 90, a world yaw of 120 is
    // stored as 30. Normalizing stops rounding errors from building up.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores rotation, so under a rotated parent with uneven scale it
    // is only an approximation of the matrix's scale.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    glm::vec3 local = localRotation_ * (localScale_ * p) + localPosition_;
    return parent_ ? parent_->TransformPoint(local) : local;
}

// Undoes TransformPoint from the root downwards, and at each level in reverse order: offset,
// rotation, then scale. Needs a nonzero scale on each axis along the chain.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    glm::vec3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    return (glm::inverse(localRotation_) * (inParent - localPosition_)) / localScale_;
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // A target at this very position gives no direction, so the rotation is kept.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // With up almost parallel to dir, the cross product below would be near zero and could not be
    // normalized reliably.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // The operand order matters: up y crossed with forward z gives x, the right axis.
    glm::vec3 right = glm::normalize(glm::cross(up, dir));
    glm::vec3 trueUp = glm::cross(dir, right);
    glm::mat3 basis(right, trueUp, dir);  // columns: x right, y up, z forward
    SetRotation(glm::quat_cast(basis));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat delta = EulerToQuat(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies
        // the world rotation on the left instead.
        localRotation_ = glm::normalize(localRotation_ * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
    const glm::quat delta = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self) {
        localRotation_ = glm::normalize(localRotation_ * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::Translate(const glm::vec3& offset, Space space) {
    // TransformDirection rotates without scaling, so an offset of (0, 0, 1) moves one world unit
    // forward even at scale 2.
    SetPosition(position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

// Leaves the transform in neither list; the caller has to put it into one again.
void Transform::DetachFromParent() {
    if (parent_) {
        std::erase(parent_->children_, this);
    } else if (gameObject() && gameObject()->scene()) {
        std::erase(gameObject()->scene()->roots_, this);
    }
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Moving under its own descendant would close a loop, and walks up parent_ would never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // The world pose is read before detaching, because it depends on the old parent chain.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    DetachFromParent();
    GameObject* go = gameObject();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
        Scene* target = parent->gameObject()->scene();
        if (target && go->scene() && target != go->scene()) target->world().MoveToScene(*go, *target);
    } else if (go->scene()) {
        go->scene()->roots_.push_back(this);
    }
    if (worldPositionStays) {
        // Must follow the change of parent_, since the setters convert through the new parent.
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // A world scale of 6 under a parent scale of 2 is stored as 3.
        localScale_ = worldScale / parentScale;
    }
    go->RefreshActiveState();
}

int Transform::GetSiblingIndex() const {
    // With neither parent nor scene, the search runs over the transform's own children, finds
    // nothing and yields 0.
    const auto& list = parent_ ? parent_->children_
                               : (gameObject()->scene() ? gameObject()->scene()->roots_ : children_);
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : (gameObject()->scene() ? &gameObject()->scene()->roots_ : nullptr);
    if (!list) return;
    std::erase(*list, this);
    // Clamped after removal, so the index is the place in the final list: among four siblings, 9
    // becomes 3, the end.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, this);
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    size_t start = 0;
    // start equals the path's length after a trailing slash, so "Body/" goes on to look for a
    // child of Body with an empty name.
    while (current && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject()->name() == part) {
                // The first child of that name wins and there is no going back: if only a second
                // "Body" holds "Mirror", "Body/Mirror" gives nullptr.
                next = child;
                break;
            }
        }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as a child of itself, and a null argument gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == other) return true;
    }
    return false;
}

}  // namespace furrow
