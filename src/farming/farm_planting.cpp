// Planting: the grid of crop plants under the holder of the field's crop.
#include "core/level.h"
#include "farming/farm.h"
#include "farming/plant.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/physics/collider.h"
#include "platform/render/batch_renderer.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace furrow {

const char* Farm::PlantTemplateFor(int seedType) {
    static const char* const kTemplates[kCropKinds] = {"Plante/wheat", "Plante/corn", "Plante/sun", "Plante/oat"};
    return seedType >= 0 && seedType < kCropKinds ? kTemplates[seedType] : nullptr;
}

Transform* Farm::HolderFor(int seedType) const {
    switch (seedType) {
        case 0: return wheat_parent_pos.get();
        case 1: return corn_parent_pos.get();
        case 2: return sunflower_parent_pos.get();
        case 3: return oat_parent_pos.get();
        default: return nullptr;
    }
}

void Farm::InitPlantsOnFarm() {
    const int seedType = SeedType();
    const char* path = PlantTemplateFor(seedType);
    Transform* holder = HolderFor(seedType);
    if (!path || !holder) return;  // no crop chosen: nothing grows
    const auto plantTemplate = Resources::Load(path);
    InstancePlantsOnebyOne(*holder, *plantTemplate, GridSize(), big_farm ? kBigSpacing : kNormalSpacing);
}

bool Farm::CanReuseGrid(const Transform& holder, const std::string& templatePath, int size) const {
    return gridHolder_.get() == &holder && gridTemplate_ == templatePath && static_cast<int>(plants.size()) == size &&
           !plants.empty() && static_cast<int>(plants.front().size()) == size;
}

// The plants of another crop go, and so do their instances in that crop's batch.
void Farm::ClearGrid() {
    World* world = World::Current();
    for (auto& row : plants) {
        for (Ref<Plant>& ref : row) {
            if (Plant* plant = ref.get(); plant && world) world->Destroy(plant->gameObject());
        }
    }
    plants.clear();
    if (Transform* old = gridHolder_.get()) {
        if (auto* batch = old->gameObject()->GetComponent<BatchRenderer>()) batch->ClearInstances();
    }
    gridHolder_ = nullptr;
    gridTemplate_.clear();
    gridModel_ = -1;
}

void Farm::InstancePlantsOnebyOne(Transform& holder, const Prefab& plantTemplate, int size, float distance) {
    // Each planting used to leave the plants of the one before in the scene, hidden: ten
    // seasons made a field of thousands of dead objects. The same crop reuses its grid, a
    // new crop replaces it.
    const bool reuse = CanReuseGrid(holder, plantTemplate.path(), size);
    if (!reuse) {
        ClearGrid();
        plants.assign(static_cast<size_t>(size), std::vector<Ref<Plant>>(static_cast<size_t>(size)));
    }
    BatchRenderer* batch = holder.gameObject()->GetComponent<BatchRenderer>();
    if (batch) {
        batch->columns = size;
        if (batch->instanceCount() != size * size) batch->SetInstanceCount(size * size);
    }
    const bool ready = Status() == kReady;
    const bool storedGrid = ready && PlantSaver::Exists(PlantsKey());
    const PlantGrid stored = storedGrid ? PlantSaver::GetPlant(PlantsKey()) : PlantGrid{};
    for (int i = 0; i < size; ++i) {
        for (int j = 0; j < size; ++j) {
            Ref<Plant>& slot = plants[static_cast<size_t>(i)][static_cast<size_t>(j)];
            Plant* plant = reuse ? slot.get() : nullptr;
            const bool renewed = plant != nullptr;
            if (renewed) plant->Renew();
            else plant = MakePlant(holder, plantTemplate, i, j, distance);
            if (!plant) return;
            slot = plant;
            PreparePlant(*plant, i, j, ready, storedGrid ? &stored : nullptr);
            if (batch) {
                if (i == 0 && j == 0 && batch->models != plant->models) batch->SetModels(plant->models);
                plant->DrawWith(*batch, i * size + j);
            }
            // A fresh copy takes the field's stage before its first frame; a renewed one now.
            if (renewed) plant->CropStart();
        }
    }
    gridHolder_ = &holder;
    gridTemplate_ = plantTemplate.path();
    gridModel_ = -1;
}

Plant* Farm::MakePlant(Transform& holder, const Prefab& plantTemplate, int i, int j, float distance) {
    const glm::vec3 start = start_point ? start_point->position() : transform().position();
    const glm::vec3 at(start.x + static_cast<float>(i) * distance, start.y - 1.0f, start.z + static_cast<float>(j) * distance);
    // Made under the holder at once: a plant made elsewhere would have to move scenes.
    GameObject* object = plantTemplate.Instantiate(*World::Current(), at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &holder);
    Plant* plant = object->GetComponent<Plant>();
    if (!plant) {
        Log::Error("the plant template '" + plantTemplate.path() + "' has no crop on its root object");
        World::Current()->Destroy(object);
        return nullptr;
    }
    plant->current_farm = this;
    plant->RotateRandom();
    return plant;
}

void Farm::PreparePlant(Plant& plant, int i, int j, bool ready, const PlantGrid* stored) {
    plant.current_farm = this;
    plant.SetTouchable(hasMachinesOn());
    if (!ready) {
        plant.StaticPlants(false);
        return;
    }
    // A ready field being rebuilt: mature plants, or the stages it was saved with, where a
    // plant saved before it had any stage counts as mature too.
    plant.StaticPlants(true);
    int stage = Plant::kBig;
    if (stored && i < static_cast<int>(stored->size()) && j < static_cast<int>((*stored)[static_cast<size_t>(i)].size())) {
        stage = (*stored)[static_cast<size_t>(i)][static_cast<size_t>(j)];
        if (stage <= Plant::kNone || stage > Plant::kCut) stage = Plant::kBig;
    }
    plant.SetPlantStage(stage);
    plant.SetActivePlant(stage);
    if (stage == Plant::kCut) found_cut_plant = true;
}

void Farm::SetActivePlant(Transform* /*holder*/, int stage) {
    if (stage == gridModel_ && modelChanges_ == changesAtGridModel_) return;
    for (auto& row : plants) {
        for (Ref<Plant>& ref : row) {
            Plant* plant = ref.get();
            if (!plant) continue;
            plant->SetActivePlant(stage);
            if (plant->current_farm.get() != this) plant->current_farm = this;
        }
    }
    gridModel_ = stage;
    changesAtGridModel_ = modelChanges_;
}

void Farm::ResetActivePlant() {
    if (plants.empty()) return;
    SetActivePlant(nullptr, Plant::kNone);
    for (const Ref<Transform>* holder : {&wheat_parent_pos, &corn_parent_pos, &sunflower_parent_pos, &oat_parent_pos}) {
        if (Transform* t = holder->get()) t->SetLocalPosition(glm::vec3(0.0f));
    }
}

void Farm::SetPlantsTouchable(bool touchable) {
    for (auto& row : plants) {
        for (Ref<Plant>& ref : row) {
            if (Plant* plant = ref.get()) plant->SetTouchable(touchable);
        }
    }
}

// Any collider of a body counts as a machine; it is remembered, because one leaving with its
// body already gone has no body any more.
void Farm::OnTriggerEnter(Collider& other) {
    if (!other.attachedRigidbody()) return;
    for (const Ref<Collider>& known : machines_) {
        if (known.get() == &other) return;
    }
    machines_.emplace_back(&other);
    if (machines_.size() == 1) SetPlantsTouchable(true);
}

void Farm::OnTriggerExit(Collider& other) {
    const size_t before = machines_.size();
    std::erase_if(machines_, [&](const Ref<Collider>& known) { return !known || known.get() == &other; });
    if (before > 0 && machines_.empty()) SetPlantsTouchable(false);
}

int Farm::PlantCount() const {
    int n = 0;
    for (const auto& row : plants) n += static_cast<int>(row.size());
    return n;
}

int Farm::CutPlantCount() const {
    int cut = 0;
    for (const auto& row : plants) {
        for (const Ref<Plant>& ref : row) {
            if (const Plant* plant = ref.get(); plant && plant->stage == Plant::kCut) ++cut;
        }
    }
    return cut;
}

}  // namespace furrow
