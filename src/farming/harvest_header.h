#pragma once
#include <string>

#include "farming/field_tool.h"

namespace furrow {

class Plant;

// What the wheat and corn headers share: hitched in front of a combine, the header cuts the
// standing crops it is made for as its trigger meets them, one unit into the combine's tank
// for each plant, while the combine works and its tank has room. A plant the tank had no
// room for stays standing. The header also tells the combine which field it is on, as the
// tools do. It reacts to nothing while parked.
class HarvestHeader : public FieldTool {
public:
    // ---- state ----
    Ref<Plant> plant;  // the plant cut last

    // Adds one unit to the combine's tank: true while the tank is still below its capacity.
    bool IncreaseCuttedPlants();
    // Whether the header cuts plants whose mature model carries this tag.
    virtual bool Cuts(const std::string& cropTag) const = 0;

    // Headers paint nothing, so they need no work point under them.
    void CheckContent() const override;
    void Start() override;
    // A header is held rigidly in front of the feeder house: there is nothing to lower or
    // raise, and its cutting happens as its trigger meets plants.
    void StartAction() override {}
    void StopAction() override {}
    // After every frame: its minimap icon follows it. A header has no wheels or load.
    void LateUpdate() override;

protected:
    void Touched(Collider& other) override;
    Vehicle* Combine() const;
    bool CombineWorking() const;

private:
    bool TankHasRoom() const;
};

}  // namespace furrow
