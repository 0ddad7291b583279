#pragma once
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/bounds.h"

namespace furrow {

// Cuts the view into window rectangles, each with the lights that can reach what is seen
// there, so a surface that fills much of the screen (the ground) can be drawn rectangle by
// rectangle with only those lights instead of looping over all of them at every pixel. A
// light reaches only inside its box, so it is left out wherever the box's outline on the
// screen does not fall. The rectangles cover the view exactly once. Renderer internal.
class LightRegions {
public:
    struct Region {
        int x = 0, y = 0, width = 0, height = 0;  // window pixels, origin bottom left
        unsigned lights = 0;                       // a bit per light slot
    };
    // reach: (light slot, world box it can light). Edges are rounded out to `align` pixels
    // so the rectangles meet on the rasteriser's blocks.
    static std::vector<Region> Split(const glm::mat4& viewProjection, glm::ivec2 size,
                                     const std::vector<std::pair<int, Bounds>>& reach, int align = 8);
};

}  // namespace furrow
