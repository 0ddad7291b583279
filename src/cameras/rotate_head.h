#pragma once
#include <glm/glm.hpp>

#include "platform/content/field_table.h"
#include "platform/scene/component.h"

namespace furrow {

// Spins its object at a constant rate about its own axes while `rotate` is set.
class RotateHead : public Component {
public:
    glm::vec3 speed{0.0f};  // degrees per second about x, y, z
    bool rotate = false;

    static void Describe(FieldTable<RotateHead>& t);
    void LateUpdate() override;
};

}  // namespace furrow
