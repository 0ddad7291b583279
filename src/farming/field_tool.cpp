#include "farming/field_tool.h"

#include <stdexcept>

#include "farming/basic_painting.h"
#include "farming/farm.h"
#include "farming/plant.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "vehicles/field_area.h"
#include "vehicles/vehicle.h"

namespace furrow {

void FieldTool::CheckContent() const {
    Trailer::CheckContent();
    if (!center_of_trailer) throw std::runtime_error("center_of_trailer is missing: a field tool paints the ground under it");
}

void FieldTool::StartTool() {
    Host();
    CreateMapIcon();
}

void FieldTool::StopAction() { SetTwistLimits(high_twist, low_twist, false); }

Farm* FieldTool::WorkedField() const {
    const Vehicle* v = vehicle.get();
    return v ? Farm::Under(*v) : nullptr;
}

bool FieldTool::VehicleWorking() const {
    const Vehicle* v = vehicle.get();
    return v && v->working;
}

BasicPainting* FieldTool::Painter() {
    if (!painter_) {
        if (World* world = World::Current()) painter_ = world->FindObjectOfType<BasicPainting>();
    }
    return painter_.get();
}

void FieldTool::Paint(Farm& farm, int colorId, int halfWidth) {
    BasicPainting* painter = Painter();
    const Transform* centre = center_of_trailer.get();
    if (!painter || !centre) return;
    const Vehicle* v = vehicle.get();
    StartTask(painter->PaintTexture(farm, 0, centre->position(), colorId, v ? v->veh_id : -1, halfWidth));
}

// The volumes are counted parked or hitched, so a tool hitched on a field still knows when
// it has left it.
void FieldTool::OnTriggerEnter(Collider& other) {
    if (other.gameObject()->tag() != kFarmTag) {
        if (hitched()) Touched(other);
        return;
    }
    FieldArea* field = other.gameObject()->GetComponent<FieldArea>();
    if (!field) return;
    if (touchedField_.get() != field) {
        touchedField_ = field;
        touches_ = 0;
    }
    ++touches_;
    if (hitched()) EnteredField(*field);
}

void FieldTool::EnteredField(FieldArea& field) { vehicle->current_farm = &field; }

// The field is left once the last of the tool's colliders is out of its volume; the vehicle
// then has no field (and stops working it) until it or a tool enters one again.
void FieldTool::OnTriggerExit(Collider& other) {
    if (other.gameObject()->tag() != kFarmTag) return;
    FieldArea* field = other.gameObject()->GetComponent<FieldArea>();
    if (!field || touchedField_.get() != field) return;
    if (--touches_ > 0) return;
    touches_ = 0;
    touchedField_ = nullptr;
    Vehicle* v = vehicle.get();
    if (v && v->current_farm.get() == field) v->current_farm = nullptr;
}

Plant* FieldTool::PlantOf(const Collider& collider) {
    const Transform* parent = collider.gameObject()->transform().parent();
    return parent ? parent->gameObject()->GetComponent<Plant>() : nullptr;
}

void FieldTool::SetPlant(Plant& plant, int stage) {
    plant.SetActivePlant(stage);
    plant.SetPlantStage(stage);
}

}  // namespace furrow
