#include "platform/render/light_regions.h"

#include <algorithm>
#include <cmath>

namespace furrow {

namespace {

struct Rect {
    int x0, y0, x1, y1;  // x1, y1 exclusive
};

// The window rectangle holding everything of the points' hull that can be seen, rounded out
// to `align` pixels; empty when none of it can. The hull is cut at the near plane first:
// what lies behind the eye does not show, and what reaches round it shows everywhere.
Rect ScreenRect(const glm::mat4& viewProjection, glm::ivec2 size, const std::vector<glm::vec3>& hull, int align) {
    std::vector<glm::vec4> front, behind;
    for (const glm::vec3& p : hull) {
        const glm::vec4 clip = viewProjection * glm::vec4(p, 1.0f);
        (clip.z + clip.w >= 0.0f ? front : behind).push_back(clip);
    }
    if (front.empty()) return {0, 0, 0, 0};
    std::vector<glm::vec4> seen = front;
    for (const glm::vec4& a : front) {
        for (const glm::vec4& b : behind) {
            const float da = a.z + a.w, db = b.z + b.w;
            seen.push_back(a + (b - a) * (da / (da - db)));
        }
    }
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const glm::vec4& clip : seen) {
        if (clip.w <= 1e-6f) return {0, 0, size.x, size.y};
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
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

// Gathers the rectangles' edges along one axis (and the view's own) into runs with less
// than `near` pixels between neighbours, and moves each low edge to its run's lowest and
// each high edge to its run's highest: the rectangles only grow.
void WidenToNearEdges(std::vector<std::pair<unsigned, Rect>>& rects, int Rect::*low, int Rect::*high, int limit, int near) {
    std::vector<int> edges{0, limit};
    for (const auto& [bit, r] : rects) edges.insert(edges.end(), {r.*low, r.*high});
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<std::pair<int, int>> runs;  // first and last edge of each run
    for (int e : edges) {
        if (!runs.empty() && e - runs.back().second < near) runs.back().second = e;
        else runs.push_back({e, e});
    }
    auto runOf = [&](int e) { return *std::find_if(runs.begin(), runs.end(), [&](auto& run) { return e <= run.second; }); };
    for (auto& [bit, r] : rects) {
        r.*low = runOf(r.*low).first;
        r.*high = runOf(r.*high).second;
    }
}

}  // namespace

std::vector<glm::vec3> LightRegions::Corners(const Bounds& box) {
    std::vector<glm::vec3> corners;
    for (int c = 0; c < 8; ++c) {
        corners.push_back({c & 1 ? box.max.x : box.min.x, c & 2 ? box.max.y : box.min.y, c & 4 ? box.max.z : box.min.z});
    }
    return corners;
}

std::vector<LightRegions::Region> LightRegions::Split(const glm::mat4& viewProjection, glm::ivec2 size,
                                                      const std::vector<Reach>& reach, int align, int merge) {
    align = std::max(1, align);
    std::vector<std::pair<unsigned, Rect>> rects;
    for (const auto& [slot, box, hull] : reach) {
        const Rect a = ScreenRect(viewProjection, size, Corners(box), align), b = ScreenRect(viewProjection, size, hull, align);
        const Rect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
        if (r.x1 > r.x0 && r.y1 > r.y0) rects.push_back({1u << slot, r});
    }
    // Edges a few blocks apart (two lamps side by side, a patch reaching near the border)
    // would cut slivers that each cost a draw: they move out to the outermost of them.
    const int near = std::max(align, merge);
    WidenToNearEdges(rects, &Rect::x0, &Rect::x1, size.x, near);
    WidenToNearEdges(rects, &Rect::y0, &Rect::y1, size.y, near);
    std::vector<int> xs{0, size.x}, ys{0, size.y};
    for (const auto& [bit, r] : rects) {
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
