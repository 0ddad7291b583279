#include "platform/render/lamp_reach.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace furrow {

namespace {

// A hair of slack on every bound, so rounding never leaves a lit point outside.
constexpr float kSlack = 1e-3f;
// Sides of the polygon round a cone's rim.
constexpr int kRimSides = 8;

// How far a sector of the sphere (half angle `halfAngle` round `axisCosine`'s axis) reaches
// along a world axis whose cosine to the sector's axis is given: all the way where the axis
// lies inside the cone, along the nearest edge of the cone where it does not, not at all
// where that edge turns away from it.
float SectorExtent(float axisCosine, float halfAngle, float range) {
    const float off = std::acos(std::clamp(axisCosine, -1.0f, 1.0f)) - halfAngle;
    if (off <= 0.0f) return range;
    if (off >= std::numbers::pi_v<float> * 0.5f) return 0.0f;
    return range * std::cos(off);
}

// Whether a cone from `apex` along the unit `axis`, its half angle's cosine given, can touch
// the box: the box's bounding sphere against the cone widened by the angle the sphere spans.
bool ConeMayReach(const glm::vec3& apex, const glm::vec3& axis, float cosHalfAngle, const Bounds& box) {
    const glm::vec3 centre = box.center();
    const float radius = glm::length(box.max - box.min) * 0.5f;
    const glm::vec3 toCentre = centre - apex;
    const float distance = glm::length(toCentre);
    if (distance <= radius) return true;
    const float halfAngle = std::acos(std::clamp(cosHalfAngle, -1.0f, 1.0f));
    const float spread = std::asin(std::clamp(radius / distance, 0.0f, 1.0f));
    const float angle = std::acos(std::clamp(glm::dot(toCentre, axis) / distance, -1.0f, 1.0f));
    return angle <= halfAngle + spread + 1e-3f;
}

}  // namespace

LampReach::LampReach(const glm::vec4& position, float range, const glm::vec4& direction)
    : kind_(static_cast<int>(std::lround(std::clamp(position.w, 0.0f, 3.0f)))), apex_(position), range_(range) {
    if (glm::length(glm::vec3(direction)) > 0.0f) axis_ = glm::normalize(glm::vec3(direction));
    if (kind_ >= 2) cosHalfAngle_ = direction.w;
    const glm::vec3 reach(range_ * (1.0f + kSlack) + kSlack);
    box_ = {apex_ - reach, apex_ + reach};
    if (!Coned()) return;
    const float halfAngle = std::acos(std::clamp(cosHalfAngle_, -1.0f, 1.0f));
    const float farthest = range_ * (1.0f + kSlack) + kSlack;
    for (int k = 0; k < 3; ++k) {
        box_.max[k] = apex_[k] + SectorExtent(axis_[k], halfAngle, farthest) + kSlack;
        box_.min[k] = apex_[k] - SectorExtent(-axis_[k], halfAngle, farthest) - kSlack;
    }
}

bool LampReach::MayReach(const Bounds& box) const {
    if (directional()) return true;
    if (glm::distance(apex_, glm::clamp(apex_, box.min, box.max)) >= range_) return false;
    if (kind_ < 2) return true;
    // A spot or a beam lights nothing outside its cone: a headlight misses what is behind it.
    if (!ConeMayReach(apex_, axis_, cosHalfAngle_, box)) return false;
    if (!Coned()) return true;
    if (!box.Intersects(box_)) return false;
    // A cone narrower than a half space lights nothing behind the plane through its tip.
    const glm::vec3 half = box.extents();
    const float ahead = glm::dot(box.center() - apex_, axis_) + glm::dot(half, glm::abs(axis_));
    return ahead >= -kSlack;
}

LampReach::Solid LampReach::Around() const {
    Solid solid;
    if (!Coned()) {
        for (int c = 0; c < 8; ++c) {
            solid.corners.push_back({c & 1 ? box_.max.x : box_.min.x, c & 2 ? box_.max.y : box_.min.y, c & 4 ? box_.max.z : box_.min.z});
            for (int bit : {1, 2, 4}) {
                if (!(c & bit)) solid.edges.push_back({c, c | bit});
            }
        }
        return solid;
    }
    // The cone up to where it meets the sphere (a circle round the axis), then the sphere's
    // cap, which stays inside the cylinder on that circle up to the range: the tip, and the
    // polygon round the circle at the circle and again at the range.
    const float sine = std::sqrt(std::max(0.0f, 1.0f - cosHalfAngle_ * cosHalfAngle_));
    const float farthest = range_ * (1.0f + kSlack) + kSlack;
    const float radius = farthest * sine / std::cos(std::numbers::pi_v<float> / kRimSides) + kSlack;
    const glm::vec3 side = std::abs(axis_.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(axis_, side));
    const glm::vec3 v = glm::cross(axis_, u);
    const glm::vec3 rim = apex_ + axis_ * (farthest * cosHalfAngle_), end = apex_ + axis_ * farthest;
    solid.corners.push_back(apex_);
    for (int i = 0; i < kRimSides; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kRimSides;
        const glm::vec3 out = (u * std::cos(a) + v * std::sin(a)) * radius;
        solid.corners.push_back(rim + out);  // 1 + 2i
        solid.corners.push_back(end + out);  // 2 + 2i
        const int next = (i + 1) % kRimSides;
        solid.edges.insert(solid.edges.end(), {{0, 1 + 2 * i}, {1 + 2 * i, 2 + 2 * i}, {1 + 2 * i, 1 + 2 * next}, {2 + 2 * i, 2 + 2 * next}});
    }
    return solid;
}

std::vector<glm::vec3> LampReach::HullBetween(float low, float high) const {
    // The solid's part between two level planes has for corners its own corners between
    // them and the points where its edges cross them.
    const Solid solid = Around();
    std::vector<glm::vec3> points;
    for (const glm::vec3& c : solid.corners) {
        if (c.y >= low && c.y <= high) points.push_back(c);
    }
    for (const auto& [i, j] : solid.edges) {
        const glm::vec3 a = solid.corners[static_cast<size_t>(i)], b = solid.corners[static_cast<size_t>(j)];
        for (float level : {low, high}) {
            if ((a.y - level) * (b.y - level) >= 0.0f || a.y == b.y) continue;
            glm::vec3 crossing = a + (b - a) * ((level - a.y) / (b.y - a.y));
            crossing.y = level;
            points.push_back(crossing);
        }
    }
    return points;
}

}  // namespace furrow
