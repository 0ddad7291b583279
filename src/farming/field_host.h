#pragma once
#include "vehicles/vehicle_host.h"

namespace furrow {

// What the fields, their painting and the towed machines ask of the game they are part of,
// besides what a vehicle asks: the world save when a stage of work completes and the
// publisher's full-screen advertisement then, the crop question of a seeder, and the camera
// stepping back for a hitched machine. The gameplay controller is the one host; a scene
// without it (a test field) leaves the fields and machines on their own.
class FieldHost : public VehicleHost {
public:
    // The host of the running game, or null.
    static FieldHost* Find();

    virtual void SaveGame() = 0;
    virtual void ShowFullAd() = 0;
    // The crop question of the driving screen, and whether it is up.
    virtual void ShowSeedTypePanel() = 0;
    virtual bool SeedTypePanelShowing() const = 0;
    // The view behind the driven vehicle steps back while it tows a machine (and in again).
    virtual void ZoomTrailer(bool zoomout) = 0;
};

}  // namespace furrow
