#pragma once
#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace furrow {

class WheelCollider;

// Moves a wheel of the vehicle's model with its physics wheel: sits on the wheel's object
// beside the WheelCollider and puts the model's wheel node on the wheel's centre, turned
// by the steering and the roll of the tyre. The model's wheels stay as modelled (the rest
// pose) until the physics has placed the wheel, and after a jump until it has again.
// Content: { "type": "ModelWheel", "model": "@Body/WheelFL" }
class ModelWheel : public Component {
public:
    Ref<Transform> model;

    static void Describe(FieldTable<ModelWheel>& t);

    void Awake() override;
    void LateUpdate() override;
    // Places the node on the physics wheel now.
    void Follow();

private:
    Ref<WheelCollider> wheel_;
};

}  // namespace furrow
