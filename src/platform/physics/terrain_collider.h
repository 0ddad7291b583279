#pragma once
#include <vector>

#include "platform/physics/collider.h"

namespace furrow {

// Ground from a grid of heights: `resolutionX` × `resolutionZ` samples covering `size`
// metres from the object's position toward +x and +z. heights[z * resolutionX + x].
class TerrainCollider : public Collider {
public:
    static void Describe(FieldTable<TerrainCollider>& t);

    int resolutionX = 2;
    int resolutionZ = 2;
    glm::vec2 size{10.0f, 10.0f};
    std::vector<float> heights;

    // Replaces the heights; the shape is rebuilt at the next step.
    void SetHeights(std::vector<float> newHeights);

    glm::vec3 shapeOffset() const override;
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, bool moving) override;
    ShapeKey shapeKey() const override;
    float approximateVolume(const glm::vec3& scale) const override;

private:
    bool SamplesValid() const;
    int version_ = 0;
    std::vector<float> builtHeights_;
};

}  // namespace furrow
