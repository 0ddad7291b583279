#pragma once
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace furrow {

class Animator;
class ParticleSystem;

// A combine's grain tank: what it holds, in harvested plants, and of which crop, the pipe
// that unloads it into a trailer, and the point beside the combine where a trailer is filled.
class GrainTank {
public:
    // ---- content ----
    Ref<Animator> animator_unload_combine;  // the pipe
    Ref<ParticleSystem> unload_particles;   // the grain stream from the pipe
    Ref<GameObject> combine_unload_point;

    // ---- state ----
    float combine_harvest_progress = 0.0f;  // grain in the tank, in harvested plants
    int harvested_plant_type = 0;

    // The pipe swings out and the grain flows, or the pipe comes back.
    void UnloadCombine(bool unload);
    // Before the first frame: no grain flows.
    void StopUnloading();
    // How full, 0..1 (full when the tank has no size).
    float GetCombineProgress(float capacity) const;
    bool Full(float capacity) const;
    // The filling point is there only while a trailer that takes grain comes to it.
    void ShowUnloadPoint(bool wanted);
};

}  // namespace furrow
