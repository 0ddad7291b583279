#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace furrow {

class Mesh;
class WheelCollider;

// The marks tyres leave where they slide over the ground (braking hard, cornering too fast):
// dark strips along each sliding wheel's path, all in one mesh that every vehicle marking with
// it shares. Once `maxMarks` strips are down the oldest give way. Its object carries the
// MeshRenderer whose material is the marks' look; the mesh is made here, in world space.
//   { "type": "SkidMarks", "maxMarks": 1024, "width": 0.35, "minSlide": 1.5 }
class SkidMarks : public Component {
public:
    int maxMarks = 1024;
    float width = 0.35f;     // m across a strip
    float minSlide = 1.5f;   // m/s of sliding from which a tyre marks

    static void Describe(FieldTable<SkidMarks>& t);

    // After a frame: each of these wheels sliding on the ground draws its mark on, the others
    // lift theirs.
    void MarkWheels(const std::vector<WheelCollider*>& wheels);
    // Strips down now.
    int markCount() const { return count_; }

    void Awake() override;

private:
    struct Trail {
        Ref<WheelCollider> wheel;
        glm::vec3 last{0.0f};
        bool marking = false;
    };
    Trail& TrailOf(WheelCollider& wheel);
    void Mark(Trail& trail, WheelCollider& wheel);
    void AddStrip(const glm::vec3& from, const glm::vec3& to, const glm::vec3& up, float strength);

    std::vector<Trail> trails_;
    std::shared_ptr<Mesh> mesh_;
    int next_ = 0;   // the strip written next (the oldest once the mesh is full)
    int count_ = 0;
};

}  // namespace furrow
