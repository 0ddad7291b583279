#pragma once
#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace furrow {

// Holds its camera at a target's pose after every frame: the top view over the vehicle, the
// walking driver's head, the minimap camera.
class CamFixed : public Component {
public:
    Ref<Transform> target;

    static void Describe(FieldTable<CamFixed>& t);
    void LateUpdate() override;
};

}  // namespace furrow
