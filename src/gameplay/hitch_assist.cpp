/*
 * Finds the closest hitch eye the driven vehicle may take and keeps it in inReach, which Refresh
 * renews and Hitch uses up. The hint panel follows that one reference, so what the player sees and
 * what the key does agree.
 */
#include "gameplay/hitch_assist.h"

#include "farming/trailer_attach.h"
#include "platform/scene/game_object.h"
#include "vehicles/vehicle.h"

namespace furrow {

TrailerAttach* HitchAssist::NearestInReach(const Vehicle& v, const std::vector<Ref<Trailer>>& machines) {
    const GameObject* point = v.vehicle_attach.get();
    if (!point || v.trailer || v.SpeedKmh() >= kMaxSpeed) return nullptr;
    const glm::vec3 hitch = point->transform().position();
    TrailerAttach* nearest = nullptr;
    float best = kReach;
    for (const Ref<Trailer>& ref : machines) {
        const Trailer* machine = ref.get();
        TrailerAttach* eye = machine ? machine->HitchEye() : nullptr;
        if (!eye || !eye->MayHitch(v)) continue;
        const float distance = glm::length(eye->transform().position() - hitch);
        // Starting from kReach makes this both the range test and the search for the nearest: 1.5
        // m exactly still counts, and of two equal distances the later machine wins.
        if (distance <= best) {
            best = distance;
            nearest = eye;
        }
    }
    return nearest;
}

void HitchAssist::Refresh(const Vehicle* driven, const std::vector<Ref<Trailer>>& machines) {
    inReach = driven ? NearestInReach(*driven, machines) : nullptr;
    FlyPanel* hint = Panel_Hitch.get();
    // The panel is told only about a change, not every frame.
    if (!hint || hint->isShown() == static_cast<bool>(inReach)) return;
    inReach ? hint->Show() : hint->Hide();
}

bool HitchAssist::Hitch(Vehicle* driven) {
    TrailerAttach* eye = inReach.get();
    if (!driven || !eye) return false;
    const bool hitched = eye->Hitch(*driven);
    // Cleared even when the attempt fails; the next Refresh searches afresh.
    inReach = nullptr;
    if (FlyPanel* hint = Panel_Hitch.get(); hint && hint->isShown()) hint->Hide();
    return hitched;
}

}  // namespace furrow
