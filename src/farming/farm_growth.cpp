// The growth clock, the harvest count and the rest of the field's after-frame work.
#include "core/level.h"
#include "farming/basic_painting.h"
#include "farming/farm.h"
#include "farming/plant.h"
#include "platform/scene/log.h"
#include "platform/scene/time.h"

namespace furrow {

void Farm::LateUpdate() {
    if (Status() > kPloughed) {
        LifeCycle();
        GrowPlants();
    }
    if (Status() == kReady && Time::time - last_update_harvesting > kHarvestCountSeconds) CountHarvest();
    if (Stage() == Plant::kBig && resetOnce) {
        // The mature crop stands on plain ground: the tools' passes no longer show.
        Log::Info("reset texture");
        resetOnce = false;
        if (BasicPainting* painter = Painter()) painter->resetTexture(*this, painter->defaultColor);
    }
    if (Status() == kPloughed && cleanTerrainOnce) {
        // The ploughed field no longer shows the old stubble.
        ResetActivePlant();
        one_cycle = true;
        cleanTerrainOnce = false;
    }
    ApplyDeveloperFlags();
}

// Game time: the clock stands still while the game is paused.
void Farm::LifeCycle() {
    if (Status() < kSeeded) return;
    timer += Time::deltaTime;
    const int stage = Stage();
    if (timer - current_time > time_to_grow && one_cycle && stage <= Plant::kMedium) {
        Level::SetPlantsStage(farm_id, stage + 1);
        one_cycle = false;
        do_once = true;
    }
}

void Farm::GrowPlants() {
    if (Transform* holder = HolderFor(SeedType())) Grow(*holder);
}

// The rise is a fixed step every frame, not game time, so a rise under way goes on while the
// game is paused. Plants start a metre below the grid origin and come out of the ground.
void Farm::Grow(Transform& holder) {
    glm::vec3 at = holder.localPosition();
    switch (Stage()) {
        case Plant::kSmall:
            if (at.y <= kSmallHeight) {
                SetActivePlant(&holder, Plant::kSmall);
                at.y += kRisePerFrame;
                holder.SetLocalPosition(at);
            } else {
                FinishGrow();
            }
            break;
        case Plant::kMedium:
            if (at.y <= kMediumHeight) {
                SetActivePlant(&holder, Plant::kMedium);
                at.y += kRisePerFrame;
                holder.SetLocalPosition(at);
            } else {
                FinishGrow();
                if (Status() != kReady) {
                    SetStatus(kReady);
                    ShowStatusOnMarker();
                }
            }
            break;
        case Plant::kBig:
            if (at.y < kMatureHeight) {
                at.y = kMatureHeight;
                holder.SetLocalPosition(at);
                if (!found_cut_plant) SetActivePlant(&holder, Plant::kBig);
            }
            break;
        default:
            break;
    }
}

void Farm::FinishGrow() {
    if (!do_once) return;
    one_cycle = true;
    do_once = false;
    current_time = timer;
    cleanTerrainOnce = true;
    ShowStatusOnMarker();
}

// Every few seconds rather than every frame: the whole grid is walked.
void Farm::CountHarvest() {
    last_update_harvesting = Time::time;
    if (plants.empty()) return;
    const int needed = big_farm ? kBigHarvest : kNormalHarvest;
    if (CutPlantCount() < needed) return;
    Level::SetPlantsStage(farm_id, Plant::kNone);
    ResetFarm();
}

// ---------------------------------------------------------------- developer shortcuts

void Farm::TestPlowAll() {
    paintedPixels = kFullFieldPixels;
    Level::SetFarmPaintedPixels(farm_id, kFullFieldPixels);
}

void Farm::TestSeedAll() { TestPlowAll(); }
void Farm::TestSprayAll() { TestPlowAll(); }
void Farm::TestGrowAllPlants() { Level::SetPlantsStage(farm_id, Plant::kMedium); }
void Farm::TestCutPlants() {}

void Farm::ApplyDeveloperFlags() {
    if (test_plow_all) {
        TestPlowAll();
        test_plow_all = false;
    }
    if (test_seed_all) {
        TestSeedAll();
        test_seed_all = false;
    }
    if (test_spray_all) {
        TestSprayAll();
        test_spray_all = false;
    }
    if (test_grow_all) {
        TestGrowAllPlants();
        test_grow_all = false;
    }
    if (test_cut_all) {
        TestCutPlants();
        test_cut_all = false;
    }
}

}  // namespace furrow
