// Creation, content checks, ownership, the paint mask and the stores, and the state dump.
#include "farming/farm.h"

#include <cstring>
#include <map>
#include <stdexcept>

#include "core/image_saver.h"
#include "core/level.h"
#include "farming/basic_painting.h"
#include "farming/plant.h"
#include "frontend/minimap_farm.h"
#include "farming/field_host.h"
#include "platform/content/component_registry.h"
#include "platform/content/content_error.h"
#include "platform/content/resources.h"
#include "platform/physics/collider.h"
#include "platform/prefs/data_directory.h"
#include "platform/render/batch_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture2d.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "vehicles/vehicle.h"

namespace furrow {

namespace {
constexpr const char* kFarmTag = "farm";
constexpr int kMinWaypoints = 4;

// The template masks' sizes, read once per file however many fields share it.
glm::ivec2 TemplateSize(const std::string& file) {
    // Lives as long as the application. A load that throws leaves no entry, so the next field
    // naming that file tries again.
    static std::map<std::string, glm::ivec2> sizes;
    auto it = sizes.find(file);
    if (it != sizes.end()) return it->second;
    const auto texture = Texture2D::LoadFromContent(file);
    return sizes[file] = {texture->width(), texture->height()};
}

// Never returns, so the code after a failed check can rely on the value it tested.
[[noreturn]] void Reject(const std::string& problem) { throw std::runtime_error(problem); }

void RequireHolder(const Ref<Transform>& holder, const char* name) {
    const Transform* t = holder.get();
    if (!t) Reject(std::string(name) + " is missing: every field needs the four plant holders");
    if (!t->gameObject()->GetComponent<BatchRenderer>()) {
        Reject(std::string(name) + " '" + t->gameObject()->name() + "' has no ChunkedBatch to draw its plants");
    }
}
}  // namespace

// The content key "targetTexture" fills the file name only; LoadTemplate makes the texture from it
// later.
void Farm::Describe(FieldTable<Farm>& t) {
    t.Field("farm_id", &Farm::farm_id)
        .Field("field", &Farm::field)
        .Field("farm_price", &Farm::farm_price)
        .Field("targetTexture", &Farm::targetTextureFile)
        .Field("minimap_farm", &Farm::minimap_farm)
        .Field("big_farm", &Farm::big_farm)
        .Field("auto_drive_waypoints", &Farm::auto_drive_waypoints)
        .Field("wheat_parent_pos", &Farm::wheat_parent_pos)
        .Field("corn_parent_pos", &Farm::corn_parent_pos)
        .Field("sunflower_parent_pos", &Farm::sunflower_parent_pos)
        .Field("oat_parent_pos", &Farm::oat_parent_pos)
        .Field("start_point", &Farm::start_point)
        .Field("test_plow_all", &Farm::test_plow_all)
        .Field("test_seed_all", &Farm::test_seed_all)
        .Field("test_spray_all", &Farm::test_spray_all)
        .Field("test_grow_all", &Farm::test_grow_all)
        .Field("test_cut_all", &Farm::test_cut_all);
}

// Throws at the first problem found, so the order matters: the template's name is known to be
// present before its size is read, and the loop is known to exist before its waypoints are
// counted.
void Farm::CheckContent() const {
    if (farm_id < 0) Reject("farm_id must be 0 or more");
    if (farm_price <= 0) Reject("farm_price must be more than 0 (a field is never free)");
    if (gameObject()->tag() != kFarmTag) Reject("a field's object must be tagged \"farm\"");
    bool volume = false;
    // One trigger among the object's colliders is enough; the others may be solid.
    for (const Collider* c : gameObject()->GetComponents<Collider>()) volume = volume || c->isTrigger;
    if (!volume) Reject("a field's object needs a trigger collider covering the field");
    const GameObject* ground = field.get();
    const MeshRenderer* renderer = ground ? ground->GetComponent<MeshRenderer>() : nullptr;
    // ShowMask hands the mask to this renderer's material.
    if (!renderer || renderer->material.shader != ShaderKind::Ground) {
        Reject("field must name the ground mesh, a MeshRenderer with the \"ground\" shader");
    }
    if (targetTextureFile.empty()) Reject("targetTexture must name the template mask");
    glm::ivec2 size{0};
    try {
        size = TemplateSize(targetTextureFile);
    } catch (const ContentError& e) {
        // Puts the content key in front of the loader's message, so the report says which setting
        // of the field is at fault.
        Reject("targetTexture: " + e.problem());
    }
    // BrushCentre scales world positions by kMaskSize while PaintSquare wraps at the texture's
    // real size, so a mask of another size would be painted in the wrong places.
    if (size != glm::ivec2(kMaskSize)) {
        Reject("targetTexture '" + targetTextureFile + "' is " + std::to_string(size.x) + "x" + std::to_string(size.y) +
               ", a mask is 256x256");
    }
    RequireHolder(wheat_parent_pos, "wheat_parent_pos");
    RequireHolder(corn_parent_pos, "corn_parent_pos");
    RequireHolder(sunflower_parent_pos, "sunflower_parent_pos");
    RequireHolder(oat_parent_pos, "oat_parent_pos");
    if (!start_point) Reject("start_point is missing: the plant grid needs its origin");
    if (!minimap_farm) Reject("minimap_farm is missing");
    const Transform* loop = auto_drive_waypoints.get();
    // Only the direct children of the loop object are counted.
    if (!loop || loop->childCount() < kMinWaypoints) {
        Reject("auto_drive_waypoints must hold the field's loop, at least " + std::to_string(kMinWaypoints) + " waypoints");
    }
    // Checks each crop's template here, because the player picks the crop during play and a gap
    // would otherwise show only then.
    for (int seedType = 0; seedType < kCropKinds; ++seedType) {
        if (!Resources::Exists(PlantTemplateFor(seedType))) Reject(std::string("no plant template ") + PlantTemplateFor(seedType));
    }
}

// ---------------------------------------------------------------- durable values

Farm* Farm::Under(const Vehicle& vehicle) { return dynamic_cast<Farm*>(vehicle.current_farm.get()); }

// These values are read from Level at each call and not kept in the field, so a change made
// elsewhere through Level shows at once.
int Farm::Status() const { return Level::GetFarmStatus(farm_id); }
void Farm::SetStatus(int status) { Level::SetFarmStatus(farm_id, status); }
int Farm::Stage() const { return Level::GetPlantsStage(farm_id); }
int Farm::SeedType() const { return Level::GetSeedType(farm_id); }
// Only the value 1 counts as owned.
bool Farm::Owned() const { return Level::GetOwnedFarm(farm_id) == 1; }

// ---------------------------------------------------------------- start

BasicPainting* Farm::Painter() {
    // The painter is remembered once found; while there is none, each call searches the world
    // again.
    if (!painter_) {
        if (World* world = World::Current()) painter_ = world->FindObjectOfType<BasicPainting>();
    }
    return painter_.get();
}

void Farm::LoadTemplate() {
    // A field with a template file takes its mask from content and skips the filling below.
    if (!targetTextureFile.empty()) {
        targetTexture = Texture2D::LoadFromContent(targetTextureFile);
        return;
    }
    // A field made from code: an untouched mask.
    targetTexture = std::make_shared<Texture2D>(kMaskSize, kMaskSize);
    std::vector<uint8_t>& pixels = targetTexture->rawDataMutable();
    // The bound stops at the last whole pixel of four bytes.
    for (size_t i = 0; i + 4 <= pixels.size(); i += 4) {
        // These are the same bytes that the painter's initial defaultColor packs to.
        const uint8_t untouched[4] = {255, 0, 0, 0};
        std::memcpy(&pixels[i], untouched, 4);
    }
}

// Prepares the working mask first, from the saved image when there is one and from the template
// otherwise, then restores the painted count, sets up the plants and brings the minimap marker up
// to date.
void Farm::Start() {
    main = FieldHost::Find();
    LoadTemplate();
    // Painting changes this texture, which has the template's size, and leaves targetTexture
    // alone.
    tmpTexture = std::make_shared<Texture2D>(targetTexture->width(), targetTexture->height());
    // The key is fixed here for the life of the field, so later saves go to the name that was
    // looked up at the start.
    maskKey_ = MaskKey();
    if (ImageSaver::Exists(maskKey_)) {
        ImageSaver::LoadImageData(maskKey_, *tmpTexture);
        // The template's own pixels are replaced as well, so from here both textures start from
        // the saved mask.
        ImageSaver::LoadImageData(maskKey_, *targetTexture);
        tmpTexture->Apply();
        ShowMask();
    } else {
        // resetTexture also hands the working mask to the ground mesh and stores it, so this
        // branch needs no ShowMask call of its own.
        if (BasicPainting* painter = Painter()) {
            painter->resetTexture(*this, painter->defaultColor);
        } else {
            Log::Error("field " + std::to_string(farm_id) + ": the world has no BasicPainting to prepare its mask");
        }
        // The template shows with the next upload.
        tmpTexture->rawDataMutable() = targetTexture->rawData();
    }
    // Paint adds to this member and writes the sum back to Level, so starting from 0 would wipe
    // out the progress of an unfinished stage.
    paintedPixels = Level::GetFarmPaintedPixels(farm_id);
    one_cycle = true;
    time_to_grow = kGrowSeconds;
    InitPlantsOnFarm();
    resetOnce = true;
    // The marker of a field that is not owned stays as it was, though its status is still passed
    // on below.
    if (MinimapFarm* marker = minimap_farm.get(); marker && Owned()) marker->Unlock();
    ShowStatusOnMarker();
}

// ---------------------------------------------------------------- ownership and progress

void Farm::UnlockFarm() {
    // The status has to be stored before ShowStatusOnMarker runs, because that reads it back from
    // Level.
    SetStatus(kNeedsPloughing);
    Level::SetOwnedFarm(farm_id, 1);
    if (MinimapFarm* marker = minimap_farm.get()) marker->Unlock();
    ShowStatusOnMarker();
}

// Sends the field back to ploughing for another round. Ownership, the mask and the painted count
// are not touched here.
void Farm::ResetFarm() {
    SetStatus(kNeedsPloughing);
    resetOnce = true;
    chooseOnceSeedType = true;
    found_cut_plant = false;
    ShowStatusOnMarker();
}

// Multiplying before dividing matters with whole numbers: the other order would give 0 until the
// full count was reached. The result is rounded down, so half of kFullFieldPixels gives 50.
int Farm::GetProgressBar() const { return Level::GetFarmPaintedPixels(farm_id) * 100 / kFullFieldPixels; }

void Farm::resetProgressBar() {
    // Logged first, while the old count can still be read.
    Log::Info("reset progress bar " + std::to_string(Level::GetFarmPaintedPixels(farm_id)));
    Level::SetProgressFarm(farm_id, 0);
    // The member and the stored count must be cleared together; otherwise the next stroke would
    // add to the old total and store it again.
    paintedPixels = 0;
    Level::SetFarmPaintedPixels(farm_id, 0);
}

void Farm::ShowStatusOnMarker() {
    if (MinimapFarm* marker = minimap_farm.get()) marker->ChangeState(Status());
}

// ---------------------------------------------------------------- mask and stores

std::string Farm::MaskKey() const {
    // A name only: nothing is written there, so the folder need not exist.
    return DataDirectory::PersistentDataFolder().string() + "/map" + std::to_string(Level::GetMap()) + "_farm" +
           std::to_string(farm_id);
}

// Field 3 gives "plantstatus3".
std::string Farm::PlantsKey() const { return Level::KeyWithId("plantstatus", farm_id); }

void Farm::ShowMask() {
    GameObject* ground = field.get();
    MeshRenderer* renderer = ground ? ground->GetComponent<MeshRenderer>() : nullptr;
    // Without a ground renderer or a working mask the call does nothing.
    if (renderer && tmpTexture) renderer->material.SetTexture("_Control", tmpTexture);
}

void Farm::SaveControlTexture() {
    if (!tmpTexture) return;
    // Covers a save that comes before Start has set the key.
    if (maskKey_.empty()) maskKey_ = MaskKey();
    ImageSaver::SaveImage(maskKey_, tmpTexture);
}

void Farm::SavePlantsStatus() {
    // Returning here keeps a grid saved earlier instead of replacing it with an empty one.
    if (plants.empty()) return;
    PlantGrid stages(plants.size());
    for (size_t i = 0; i < plants.size(); ++i) {
        stages[i].reserve(plants[i].size());
        for (const Ref<Plant>& ref : plants[i]) {
            const Plant* plant = ref.get();
            // A plant object that is gone is written as kNone, not skipped, so the plants after it
            // keep their column.
            stages[i].push_back(plant ? plant->stage : Plant::kNone);
        }
    }
    PlantSaver::SavePlant(PlantsKey(), stages);
}

// ---------------------------------------------------------------- state dump

DumpValue Farm::DumpState() const {
    DumpValue d = DumpValue::Object();
    d["farm_id"] = farm_id;
    d["status"] = Status();
    d["stage"] = Stage();
    d["seedtype"] = SeedType();
    // This and the progress below come from the stored count, not from paintedPixels.
    d["pixels"] = Level::GetFarmPaintedPixels(farm_id);
    d["progress"] = GetProgressBar();
    d["owned"] = Owned();
    d["big"] = big_farm;
    d["price"] = farm_price;
    d["position"] = transform().position();
    d["plants"] = PlantCount();
    d["plants_cut"] = CutPlantCount();
    return d;
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::Farm)
