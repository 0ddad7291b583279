#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/component.h"

namespace furrow {

enum class Space { Self, World };

// Position, rotation and scale of a game object, and its place in the object hierarchy.
// Axes: x right, y up, z forward. Euler angles are degrees, applied roll (z), pitch (x),
// then yaw (y); they read back in 0..360.
class Transform : public Component {
public:
    Transform() = default;
    // A transform lives and dies with its game object, so it shares the object's liveness.
    explicit Transform(std::shared_ptr<ObjectLife> shared) : Component(std::move(shared)) {}

    glm::vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) { localPosition_ = p; }
    glm::quat localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q) { localRotation_ = glm::normalize(q); }
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) { localScale_ = s; }
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    void Translate(const glm::vec3& offset, Space space = Space::Self);

    Transform* parent() const { return parent_; }
    // Moves this transform under a new parent (nullptr: a root of its scene). With
    // worldPositionStays the world pose is kept, otherwise the local pose is.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // A descendant by slash-separated path of names ("Body/Mirror"); nullptr if absent.
    Transform* Find(const std::string& path) const;
    Transform* root();
    bool IsChildOf(const Transform* other) const;

    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& q);

private:
    friend class GameObject;
    friend class Scene;
    friend class World;
    void DetachFromParent();

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace furrow
