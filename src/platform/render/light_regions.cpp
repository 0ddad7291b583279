#include "platform/render/light_regions.h"

#include <algorithm>
#include <cmath>

namespace furrow {

namespace {

struct Rect {
    int x0, y0, x1, y1;  // x1, y1 exclusive
};

// The window rectangle holding everything of the box that can be seen, rounded out to
// `align` pixels; empty when none of it can, the whole view when it reaches behind the eye.
Rect ScreenRect(const glm::mat4& viewProjection, glm::ivec2 size, const Bounds& box, int align) {
    glm::vec2 lo(1e30f), hi(-1e30f);
    int behind = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p(corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                          corner & 4 ? box.max.z : box.min.z);
        const glm::vec4 clip = viewProjection * glm::vec4(p, 1.0f);
        if (clip.w <= 1e-5f) {
            ++behind;
            continue;
        }
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    if (behind == 8) return {0, 0, 0, 0};
    if (behind > 0) return {0, 0, size.x, size.y};
    const glm::vec2 s(size);
    const float x0 = std::floor((lo.x * 0.5f + 0.5f) * s.x) - 1.0f, x1 = std::ceil((hi.x * 0.5f + 0.5f) * s.x) + 1.0f;
    const float y0 = std::floor((lo.y * 0.5f + 0.5f) * s.y) - 1.0f, y1 = std::ceil((hi.y * 0.5f + 0.5f) * s.y) + 1.0f;
    auto snap = [&](float v, bool up, int limit) {
        const float clamped = std::clamp(v, 0.0f, static_cast<float>(limit));
        const int pixels = static_cast<int>(clamped);
        const int snapped = up ? (pixels + align - 1) / align * align : pixels / align * align;
        return std::min(snapped, limit);
    };
    Rect r{snap(x0, false, size.x), snap(y0, false, size.y), snap(x1, true, size.x), snap(y1, true, size.y)};
    if (r.x1 <= r.x0 || r.y1 <= r.y0) return {0, 0, 0, 0};
    return r;
}

}  // namespace

std::vector<LightRegions::Region> LightRegions::Split(const glm::mat4& viewProjection, glm::ivec2 size,
                                                      const std::vector<std::pair<int, Bounds>>& reach, int align) {
    align = std::max(1, align);
    std::vector<std::pair<unsigned, Rect>> rects;
    std::vector<int> xs{0, size.x}, ys{0, size.y};
    for (const auto& [slot, box] : reach) {
        const Rect r = ScreenRect(viewProjection, size, box, align);
        if (r.x1 <= r.x0) continue;
        rects.push_back({1u << slot, r});
        xs.insert(xs.end(), {r.x0, r.x1});
        ys.insert(ys.end(), {r.y0, r.y1});
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    // The grid the rectangles' edges make: each cell has one set of lights. Runs of equal
    // cells along a row become one region, and a region the row below continues exactly
    // (same columns, same lights) grows down into it.
    std::vector<Region> regions;
    std::vector<size_t> open;  // regions that end on the previous row
    for (size_t row = 0; row + 1 < ys.size(); ++row) {
        const int y0 = ys[row], y1 = ys[row + 1];
        std::vector<size_t> next;
        size_t column = 0;
        while (column + 1 < xs.size()) {
            auto lightsAt = [&](size_t c) {
                unsigned lights = 0;
                for (const auto& [bit, r] : rects) {
                    if (xs[c] >= r.x0 && xs[c + 1] <= r.x1 && y0 >= r.y0 && y1 <= r.y1) lights |= bit;
                }
                return lights;
            };
            const unsigned lights = lightsAt(column);
            size_t end = column + 1;
            while (end + 1 < xs.size() && lightsAt(end) == lights) ++end;
            const Region run{xs[column], y0, xs[end] - xs[column], y1 - y0, lights};
            auto same = std::find_if(open.begin(), open.end(), [&](size_t i) {
                const Region& r = regions[i];
                return r.x == run.x && r.width == run.width && r.lights == run.lights && r.y + r.height == y0;
            });
            if (same != open.end()) {
                regions[*same].height += run.height;
                next.push_back(*same);
            } else {
                next.push_back(regions.size());
                regions.push_back(run);
            }
            column = end;
        }
        open = std::move(next);
    }
    return regions;
}

}  // namespace furrow
