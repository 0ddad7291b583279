#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/plant_saver.h"
#include "platform/app/dump_value.h"
#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"
#include "vehicles/field_area.h"

namespace furrow {

class BasicPainting;
class BatchRenderer;
class Collider;
class FieldHost;
class Vehicle;
class MinimapFarm;
class Plant;
class Prefab;
class Texture2D;

// One square field of farmland, on an object tagged "farm" whose trigger volume covers it.
// The object's position is the field's corner at mask pixel (0, 0); the field runs along +x
// and +z. A field goes round its cycle: ploughed, seeded (its crop planted), perhaps
// sprayed, grown on its own clock, harvested, and ploughed again.
//
// It keeps its status, crop, growth stage, painted pixels and ownership in the preference
// store under keys ending in its farm_id; its paint mask and plant grid live in the
// in-memory stores between scenes. The work is split by concern: creation, ownership, the
// mask and the state dump (farm.cpp), planting (farm_planting.cpp) and the growth clock with
// the after-frame work (farm_growth.cpp).
class Farm : public FieldArea {
public:
    // Field status.
    static constexpr int kNeedsPloughing = 0, kPloughed = 1, kSeeded = 2, kSprayed = 3, kReady = 4;
    // Seed types: 0 wheat, 1 corn, 2 sunflower, 3 oat, -1 none chosen.
    static constexpr int kNoCrop = -1, kCropKinds = 4;
    // 55000 painted pixels make a full field; a painted stage completes at 80 of 100.
    static constexpr int kFullFieldPixels = 55000;
    static constexpr int kStageCompletePercent = 80;
    static constexpr int kNormalRows = 38, kBigRows = 47;
    static constexpr float kNormalSpacing = 2.0f, kBigSpacing = 2.5f;
    static constexpr float kNormalSide = 82.0f, kBigSide = 123.0f;
    static constexpr int kNormalHarvest = 1300, kBigHarvest = 2000;  // cut plants that end a harvest
    static constexpr float kHarvestCountSeconds = 3.0f;
    static constexpr float kGrowSeconds = 20.0f;
    // The crop rises this much every frame (not per second) until the stage's height.
    static constexpr float kRisePerFrame = 0.005f;
    static constexpr float kSmallHeight = 1.0f, kMediumHeight = 1.5f, kMatureHeight = 1.7f;
    static constexpr int kMaskSize = 256;
    static constexpr int kDefaultPrice = 50000;

    // ---- content ----
    int farm_id = 0;
    Ref<GameObject> field;              // the ground mesh; its material shows the mask in "_Control"
    int farm_price = kDefaultPrice;
    std::string targetTextureFile;      // the template mask, a 256 × 256 PNG under content/
    Ref<MinimapFarm> minimap_farm;
    bool big_farm = false;
    Ref<Transform> auto_drive_waypoints;  // its children, in order, are the auto-drive loop
    Ref<Transform> wheat_parent_pos, corn_parent_pos, sunflower_parent_pos, oat_parent_pos;
    Ref<Transform> start_point;         // the plant grid's origin
    // Developer shortcuts: each acts on the next frame and is then cleared.
    bool test_plow_all = false, test_seed_all = false, test_spray_all = false;
    bool test_grow_all = false, test_cut_all = false;

    // ---- state ----
    std::shared_ptr<Texture2D> targetTexture;  // the template, read at start
    std::shared_ptr<Texture2D> tmpTexture;     // the working mask the tools paint
    int paintedPixels = 0;                     // pixels painted in this status; mirrors "pixels"
    std::vector<std::vector<Ref<Plant>>> plants;  // [row along x][column along z]; empty before planting
    float timer = 0.0f;          // game seconds the growth clock has run
    float current_time = 0.0f;   // the timer when the last growth stage finished
    float time_to_grow = 0.0f;   // set at start
    bool one_cycle = false;      // the next growth stage may begin
    bool do_once = false;        // a stage has begun and its end is not processed yet
    bool resetOnce = false;      // the mask may still be reset once for the mature crop
    bool cleanTerrainOnce = true;    // the plants may still be cleared once the field is ploughed
    bool chooseOnceSeedType = true;  // the crop panel is still to be offered on entering
    bool found_cut_plant = false;    // a rebuilt grid holds cut plants
    double last_update_harvesting = 0.0;
    Ref<FieldHost> main;  // the game, found at start

    static void Describe(FieldTable<Farm>& t);
    void CheckContent() const override;

    // ---- the field as vehicles see it ----
    int FieldId() const override { return farm_id; }
    bool OwnedByPlayer() const override { return Owned(); }
    int Price() const override { return farm_price; }
    Transform* AutoDriveLoop() const override { return auto_drive_waypoints.get(); }
    // The field a vehicle is on, or null.
    static Farm* Under(const Vehicle& vehicle);

    // ---- the field's durable values ----
    int Status() const;
    void SetStatus(int status);
    int Stage() const;         // "stage": the growth clock's plant stage, 0 to 3
    int SeedType() const;
    bool Owned() const;

    // ---- ownership, progress, stores ----
    // Owned, needing ploughing, unlocked on the minimap. The buyer has already paid.
    void UnlockFarm();
    // Back to needing ploughing, with the crop panel and the mature-mask reset armed again.
    void ResetFarm();
    // The painted share of a full field in percent (integer division), as the HUD shows it.
    int GetProgressBar() const;
    void resetProgressBar();
    void SaveControlTexture();
    void SavePlantsStatus();
    // The in-memory stores' keys of this field.
    std::string MaskKey() const;
    std::string PlantsKey() const;
    // Puts the mask into the ground's material as its "_Control" texture.
    void ShowMask();
    // Shows the status on the minimap marker, if there is one.
    void ShowStatusOnMarker();

    // ---- planting ----
    void InitPlantsOnFarm();
    void InstancePlantsOnebyOne(Transform& holder, const Prefab& plantTemplate, int size, float distance);
    // Shows model `stage` on every plant of the grid and makes this field their owner; the
    // holder is not used.
    void SetActivePlant(Transform* holder, int stage);
    // No plant shows; every holder back at local height zero.
    void ResetActivePlant();
    // The holder and plant template of a seed type; null for none.
    Transform* HolderFor(int seedType) const;
    static const char* PlantTemplateFor(int seedType);
    int GridSize() const { return big_farm ? kBigRows : kNormalRows; }
    float Side() const { return big_farm ? kBigSide : kNormalSide; }
    int PlantCount() const;
    int CutPlantCount() const;
    // A plant of the grid showed another model; the next whole-grid change looks again.
    void NoteModelChange() { ++modelChanges_; }

    // ---- growth ----
    void LifeCycle();
    void GrowPlants();
    void Grow(Transform& holder);
    void FinishGrow();
    void TestPlowAll();
    void TestSeedAll();
    void TestSprayAll();
    void TestGrowAllPlants();
    void TestCutPlants();

    DumpValue DumpState() const;

    // Machines on the field: while there are none its plants keep their colliders out of
    // the physics world, where thousands of standing plants would cost every step.
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    bool hasMachinesOn() const { return !machines_.empty(); }

    void Start() override;
    void LateUpdate() override;

private:
    BasicPainting* Painter();
    void LoadTemplate();
    void CountHarvest();
    void ApplyDeveloperFlags();
    // Planting helpers.
    bool CanReuseGrid(const Transform& holder, const std::string& templatePath, int size) const;
    void ClearGrid();
    Plant* MakePlant(Transform& holder, const Prefab& plantTemplate, int i, int j, float distance);
    void PreparePlant(Plant& plant, int i, int j, bool ready, const PlantGrid* stored);

    Ref<BasicPainting> painter_;
    std::string maskKey_;
    // What the grid was made from, so the next planting of the same crop reuses it.
    Ref<Transform> gridHolder_;
    std::string gridTemplate_;
    // The model the whole grid was last given, and the plant changes seen then: while the
    // crop rises, showing the same model on every plant each frame costs nothing.
    int gridModel_ = -1;
    int modelChanges_ = 0;
    int changesAtGridModel_ = -1;
    std::vector<Ref<Collider>> machines_;  // colliders of bodies inside the field's volume
    void SetPlantsTouchable(bool touchable);
};

}  // namespace furrow
