/*
 * Sows a ploughed field and clears stubble on the way. Each working frame StartAction lowers the
 * tool, then either paints seed or opens the crop panel, which EnteredField may already have
 * opened on arrival. The crop choice is read from the field under the player's vehicle, while the
 * paint goes on the field the towing vehicle works.
 */
#include "farming/seeder.h"

#include "farming/basic_painting.h"
#include "farming/farm.h"
#include "farming/field_host.h"
#include "farming/plant.h"
#include "platform/content/component_registry.h"
#include "platform/physics/collider.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_light.h"

namespace furrow {

void Seeder::Describe(FieldTable<Seeder>& t) {
    DescribeTool(t);
    t.Field("seed_width", &Seeder::seed_width);
}

void Seeder::Start() { StartTool(); }

bool Seeder::TowedByCurrentVehicle() const {
    const FieldHost* host = Host();
    const Vehicle* current = host ? host->CurrentVehicle() : nullptr;
    // False for a parked seeder, so a true result also means that vehicle can be used.
    return current && vehicle && current->veh_id == vehicle->veh_id;
}

// Lowered before it sows: the paint that completes the field ends the work, which raises the
// seeder again, and that has to be the last word.
void Seeder::StartAction() {
    Lower();
    Farm* farm = WorkedField();
    if (!farm || farm->Status() != Farm::kPloughed) return;
    FieldHost* host = Host();
    const Vehicle* current = host ? host->CurrentVehicle() : nullptr;
    const Farm* chosenFor = current ? Farm::Under(*current) : nullptr;
    if (!chosenFor) return;
    // With no crop chosen, the first frame opens the panel and paints nothing; the next finds it
    // showing and paints. A chosenFor that isn't null proves host isn't null either.
    if (chosenFor->SeedType() != Farm::kNoCrop || host->SeedTypePanelShowing()) {
        Paint(*farm, BasicPainting::kSeedColour, seed_width);
    } else {
        host->ShowSeedTypePanel();
    }
}

void Seeder::EnteredField(FieldArea& field) {
    if (!TowedByCurrentVehicle()) return;
    vehicle->current_farm = &field;
    // A field area that is no Farm still becomes the vehicle's field, but never opens the panel.
    const Farm* farm = dynamic_cast<const Farm*>(&field);
    FieldHost* host = Host();
    if (farm && host && farm->Owned() && farm->chooseOnceSeedType) host->ShowSeedTypePanel();
}

void Seeder::Touched(Collider& other) {
    if (!VehicleWorking() || other.gameObject()->tag() != Plant::kCutTag) return;
    if (Plant* p = PlantOf(other)) {
        plant = p;
        SetPlant(*p, Plant::kNone);
    }
}

FURROW_REGISTER_COMPONENT(Seeder)

}  // namespace furrow
