#pragma once
#include "farming/field_tool.h"

namespace furrow {

// The seeder: on a ploughed field it sows the crop chosen for the field, and asks for one
// first. The crop is that of the field the player's vehicle is on; until one is chosen it
// asks on its first working frame and sows from the next (a field sown without a choice grows
// nothing). Entering a field only counts for the vehicle the player drives; while working it
// clears the stubble it passes.
class Seeder : public FieldTool {
public:
    // ---- content ----
    int seed_width = 0;  // brush half-width in mask pixels

    // ---- state ----
    Ref<Plant> plant;    // the plant touched last

    static void Describe(FieldTable<Seeder>& t);

    void StartAction() override;
    void Start() override;

protected:
    void EnteredField(FieldArea& field) override;
    void Touched(Collider& other) override;

private:
    bool TowedByCurrentVehicle() const;
};

}  // namespace furrow
