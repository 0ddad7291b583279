/*
 * Lays dark quads behind sliding wheels into one shared world-space mesh used as a ring of strips.
 * MarkWheels finds each wheel's trail, Mark decides whether the wheel has slid far enough since
 * its last point, and AddStrip writes the quad. Awake has to come first, since it makes the mesh
 * that AddStrip writes to.
 */
#include "vehicles/skid_marks.h"

#include <algorithm>

#include "platform/content/component_registry.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/wheel_collider.h"

namespace furrow {

namespace {
constexpr float kStripLength = 0.3f;   // m of travel between the ends of a strip
constexpr float kLift = 0.02f;         // m above the ground, clear of it
constexpr float kFullDarkSlide = 6.0f; // m/s of sliding that leaves the darkest mark
}  // namespace

void SkidMarks::Describe(FieldTable<SkidMarks>& t) {
    t.Field("maxMarks", &SkidMarks::maxMarks).Field("width", &SkidMarks::width).Field("minSlide", &SkidMarks::minSlide);
}

FURROW_REGISTER_COMPONENT(SkidMarks)

void SkidMarks::Awake() {
    // At least one, because AddStrip takes a remainder by it.
    maxMarks = std::max(maxMarks, 1);
    mesh_ = std::make_shared<Mesh>();
    if (MeshRenderer* r = GetComponent<MeshRenderer>()) r->SetMesh(mesh_);
}

void SkidMarks::MarkWheels(const std::vector<WheelCollider*>& wheels) {
    for (WheelCollider* wheel : wheels) {
        if (wheel) Mark(TrailOf(*wheel), *wheel);
    }
}

// The whole list is searched for the wheel's own trail before a free one is taken, or a wheel
// could end up with two. The returned reference holds only until the next push_back, so use it at
// once.
SkidMarks::Trail& SkidMarks::TrailOf(WheelCollider& wheel) {
    // Wheels of vehicles gone leave their trails behind to be taken over.
    for (Trail& t : trails_) {
        if (t.wheel.get() == &wheel) return t;
    }
    for (Trail& t : trails_) {
        if (!t.wheel) {
            // A fresh Trail also clears marking, so the new wheel's first strip doesn't start from
            // the old wheel's last point.
            t = Trail{&wheel};
            return t;
        }
    }
    trails_.push_back(Trail{&wheel});
    return trails_.back();
}

void SkidMarks::Mark(Trail& trail, WheelCollider& wheel) {
    const bool sliding = wheel.isGrounded() && wheel.slideSpeed() >= minSlide;
    if (!sliding) {
        trail.marking = false;
        return;
    }
    const glm::vec3 point = wheel.contact().point;
    // The first sliding contact only sets the starting point; a strip needs two.
    if (!trail.marking) {
        trail.marking = true;
        trail.last = point;
        return;
    }
    // The last point stays put here, so short steps add up: at 0.12 m a frame the third frame lays
    // a strip of 0.36 m.
    if (glm::distance(point, trail.last) < kStripLength) return;
    // Sliding at 3 m/s gives strength 0.5; 6 m/s and above give 1.
    AddStrip(trail.last, point, wheel.contact().normal, std::min(wheel.slideSpeed() / kFullDarkSlide, 1.0f));
    trail.last = point;
}

void SkidMarks::AddStrip(const glm::vec3& from, const glm::vec3& to, const glm::vec3& up, float strength) {
    const glm::vec3 along = to - from;
    glm::vec3 side = glm::cross(up, along);
    // Travel along the normal gives no sideways direction, and normalizing a near-zero vector
    // would spoil the corners.
    if (glm::dot(side, side) < 1e-8f) return;
    side = glm::normalize(side) * (width * 0.5f);
    const glm::vec3 lift = up * kLift;
    const glm::vec3 corners[4] = {from - side + lift, from + side + lift, to + side + lift, to - side + lift};
    const glm::vec4 shade(1.0f, 1.0f, 1.0f, strength);
    Mesh& m = *mesh_;
    // Four vertices to a strip: strip 5 owns vertices 20 to 23. The offset equals the vertex count
    // only while the mesh is still growing; after the wrap it points at the oldest strip, which is
    // overwritten in place with its indices unchanged.
    const size_t at = static_cast<size_t>(next_) * 4;
    if (at == m.vertices.size()) {
        const auto base = static_cast<uint32_t>(at);
        for (int i = 0; i < 4; ++i) {
            m.vertices.push_back(corners[i]);
            m.normals.push_back(up);
            m.colors.push_back(shade);
        }
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
    } else {
        for (size_t i = 0; i < 4; ++i) {
            m.vertices[at + i] = corners[i];
            m.normals[at + i] = up;
            m.colors[at + i] = shade;
        }
    }
    next_ = (next_ + 1) % maxMarks;
    count_ = std::min(count_ + 1, maxMarks);
    m.RecalculateBounds();
    m.MarkChanged();
}

}  // namespace furrow
