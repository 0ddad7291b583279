#pragma once
#include "vehicles/vehicle_host.h"

namespace furrow {

// What the fields and their painting ask of the game they are part of, besides what a
// vehicle asks: the world save when a stage of work completes, and the publisher's
// full-screen advertisement then. The gameplay controller is the one host; a scene without
// it (a test field) leaves the fields on their own.
class FieldHost : public VehicleHost {
public:
    // The host of the running game, or null.
    static FieldHost* Find();

    virtual void SaveGame() = 0;
    virtual void ShowFullAd() = 0;
};

}  // namespace furrow
