#pragma once
#include <vector>

#include "farming/trailer.h"
#include "frontend/fly_panel.h"
#include "platform/scene/ref.h"

namespace furrow {

class TrailerAttach;
class Vehicle;

// Hitching by key, since meeting a hitch eye with the hitch point is fiddly: while the
// hitch point of the vehicle the player drives is within reach of the hitch eye of a parked
// machine it may tow, and the vehicle is all but stopped, the driving screen shows a hint and
// the hitch key (or the hint's button) hitches it. Touching the eye still hitches as before.
class HitchAssist {
public:
    // ---- content ----
    Ref<FlyPanel> Panel_Hitch;  // the hint

    // ---- state ----
    Ref<TrailerAttach> inReach;  // the hitch eye the key would hitch now, or none

    static constexpr float kReach = 1.5f;     // m from the hitch point to the eye
    static constexpr float kMaxSpeed = 3.0f;  // km/h

    // After every frame: the eye in reach of the driven vehicle, and the hint with it. On
    // foot, or with no vehicle, nothing is in reach.
    void Refresh(const Vehicle* driven, const std::vector<Ref<Trailer>>& machines);
    // Hitches the machine in reach to the vehicle; false when there is none.
    bool Hitch(Vehicle* driven);

private:
    static TrailerAttach* NearestInReach(const Vehicle& v, const std::vector<Ref<Trailer>>& machines);
};

}  // namespace furrow
