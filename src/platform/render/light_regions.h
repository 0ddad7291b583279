#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/bounds.h"

namespace furrow {

// Cuts the view into window rectangles, each with the lights that can reach what is seen
// there, so a surface that fills much of the screen (the ground) can be drawn rectangle by
// rectangle with only those lights instead of looping over all of them at every pixel. A
// light is left out wherever the outline of what it can reach does not fall on the screen.
// The rectangles cover the view exactly once. Renderer internal.
class LightRegions {
public:
    struct Region {
        int x = 0, y = 0, width = 0, height = 0;  // window pixels, origin bottom left
        unsigned lights = 0;                       // a bit per light slot
    };
    // Where one light can reach: nowhere outside the box, nor outside the convex hull of
    // the points.
    struct Reach {
        int slot = 0;
        Bounds box;
        std::vector<glm::vec3> hull;
    };
    static std::vector<glm::vec3> Corners(const Bounds& box);
    // Edges are rounded out to `align` pixels so the rectangles meet on the rasteriser's
    // blocks, and out to each other where they come closer than `merge` pixels, so no thin
    // slivers are left between them.
    static std::vector<Region> Split(const glm::mat4& viewProjection, glm::ivec2 size, const std::vector<Reach>& reach,
                                     int align = 8, int merge = 32);
};

}  // namespace furrow
