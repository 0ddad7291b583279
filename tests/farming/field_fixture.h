#pragma once
// A field built from code on a fresh headless world and store, with the world's painter:
// a normal field (82 m, 38 × 38 plants) or a big one (123 m, 47 × 47), its corner at
// (100, 0, 200), the real plant templates of content/Plante, and no gameplay controller.
#include <memory>

#include "core/image_saver.h"
#include "core/level.h"
#include "core/plant_saver.h"
#include "farming/basic_painting.h"
#include "farming/farm.h"
#include "farming/plant.h"
#include "platform/physics/box_collider.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/chunked_batch.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture2d.h"
#include "platform/scene/random.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "support/game_test.h"

namespace furrow::testing {

struct FieldSetup {
    int id = 0;
    bool big = false;
    int status = Farm::kNeedsPloughing;
    int seedType = Farm::kNoCrop;
    int stage = 0;
};

class FieldWorld : public GameTest {
protected:
    static glm::vec3 Corner() { return {100.0f, 0.0f, 200.0f}; }

    void SetUp() override {
        GameTest::SetUp();
        Random::InitState(7);
        NewFieldWorld();
    }

    // A new game on a new process, for one case of a table: nothing of the last one stays.
    void Fresh() {
        world_.reset();
        ResetProcessState();
        store_ = PrefsStore::InMemory();
        PrefsStore::SetCurrent(store_.get());
        Random::InitState(7);
        NewFieldWorld();
    }

    // A world of its own with the world's painter, as after leaving the game and coming
    // back: the store and the in-memory stores stay.
    void NewFieldWorld() { painter_ = NewWorld().CreateGameObject("Painter")->AddComponent<BasicPainting>(); }

    // The field's durable values are written first, as a saved game would hold them; it
    // starts (and plants) on the next frame.
    Farm& MakeField(const FieldSetup& s) {
        Level::SetFarmStatus(s.id, s.status);
        Level::SetSeedType(s.id, s.seedType);
        Level::SetPlantsStage(s.id, s.stage);
        Level::SetOwnedFarm(s.id, 1);
        const float side = s.big ? Farm::kBigSide : Farm::kNormalSide;
        GameObject* root = world_->CreateGameObject("Field");
        root->SetTag("farm");
        root->transform().SetPosition(Corner());
        auto* farm = root->AddComponent<Farm>();
        farm->farm_id = s.id;
        farm->big_farm = s.big;
        auto* volume = root->AddComponent<BoxCollider>();
        volume->isTrigger = true;
        volume->size = {side, 12.0f, side};
        volume->center = {side / 2, 5.0f, side / 2};
        GameObject* ground = world_->CreateGameObject("Ground", &root->transform());
        ground->AddComponent<MeshRenderer>()->material.shader = ShaderKind::Ground;
        farm->field = ground;
        Ref<Transform>* holders[] = {&farm->wheat_parent_pos, &farm->corn_parent_pos, &farm->sunflower_parent_pos,
                                     &farm->oat_parent_pos};
        for (Ref<Transform>* holder : holders) {
            GameObject* h = world_->CreateGameObject("Holder", &root->transform());
            h->AddComponent<ChunkedBatch>();
            *holder = &h->transform();
        }
        GameObject* origin = world_->CreateGameObject("GridOrigin", &root->transform());
        origin->transform().SetLocalPosition({4.0f, 0.05f - Farm::kMatureHeight + 1.0f, 4.0f});
        farm->start_point = &origin->transform();
        return *farm;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world_->Step(kDt);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    static glm::vec4 MaskAt(const Farm& farm, int column, int row) { return farm.tmpTexture->GetPixel(column, row); }
    static bool Is(const glm::vec4& a, const glm::vec4& b) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec4(0.01f))); }
    // The world point over a mask pixel's centre of a field.
    static glm::vec3 OverPixel(const Farm& farm, float column, float row) {
        const float metres = (farm.big_farm ? Farm::kBigSide : Farm::kNormalSide) / Farm::kMaskSize;
        return Corner() + glm::vec3((column + 0.5f) * metres, 0.0f, (row + 0.5f) * metres);
    }
    Plant& PlantAt(Farm& farm, int i, int j) { return *farm.plants.at(static_cast<size_t>(i)).at(static_cast<size_t>(j)); }

    BasicPainting* painter_ = nullptr;
};

}  // namespace furrow::testing
