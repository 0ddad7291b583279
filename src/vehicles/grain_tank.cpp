/*
 * Runs a combine's unloading pipe, grain stream and filling point, and works out the fill level
 * from a capacity the caller passes in. A content reference that is empty has its part skipped.
 */
#include "vehicles/grain_tank.h"

#include <algorithm>

#include "platform/render/animator.h"
#include "platform/render/particle_system.h"

namespace furrow {

void GrainTank::UnloadCombine(bool unload) {
    if (Animator* a = animator_unload_combine.get()) a->CrossFade(unload ? "unload" : "return", 0.1f);
    if (ParticleSystem* p = unload_particles.get()) unload ? p->Play() : p->Stop();
}

void GrainTank::StopUnloading() {
    if (ParticleSystem* p = unload_particles.get()) p->Stop();
}

float GrainTank::GetCombineProgress(float capacity) const {
    if (capacity <= 0.0f) return 1.0f;
    return std::clamp(combine_harvest_progress / capacity, 0.0f, 1.0f);
}

// With a capacity of 0 or less this is false, although GetCombineProgress() gives 1.
bool GrainTank::Full(float capacity) const { return capacity > 0.0f && combine_harvest_progress / capacity >= 1.0f; }

void GrainTank::ShowUnloadPoint(bool wanted) {
    GameObject* point = combine_unload_point.get();
    if (point && point->activeSelf() != wanted) point->SetActive(wanted);
}

}  // namespace furrow
