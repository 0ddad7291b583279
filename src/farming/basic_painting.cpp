/*
 * Turns a tool's position into painted mask pixels and moves the field to its next status once
 * enough of them have changed. PaintTexture calls Paint, which finds the brush centre, paints a
 * square, stores the new count and, at the completion percentage, runs CompleteStage. That clears
 * the count, raises the status and lets ResetForNewStatus prepare the mask for the next stage. The
 * centre and colour members describe only the latest stroke; the count that lasts lives in the
 * field and in Level.
 */
#include "farming/basic_painting.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/level.h"
#include "farming/farm.h"
#include "farming/field_host.h"
#include "platform/content/component_registry.h"
#include "platform/render/texture2d.h"
#include "vehicles/vehicle.h"

namespace furrow {

namespace {
// Tutorial steps that a finished stage moves on: 3 becomes 4 after ploughing, 5 becomes 6 after
// seeding. At other steps the tutorial is left alone.
constexpr int kPloughTutorialStep = 3;
constexpr int kSeedTutorialStep = 5;

// A colour as the mask stores it: four bytes, compared and written as one word.
uint32_t Packed(const glm::vec4& c) {
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128.
    const auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const uint8_t bytes[4] = {static_cast<uint8_t>(byte(c.r)), static_cast<uint8_t>(byte(c.g)),
                              static_cast<uint8_t>(byte(c.b)), static_cast<uint8_t>(byte(c.a))};
    uint32_t word = 0;
    // Copying the bytes keeps the order r, g, b, a in memory whatever the machine's byte order.
    std::memcpy(&word, bytes, 4);
    return word;
}

// The mask repeats: a brush over one edge paints the opposite edge.
int Wrap(int v, int size) { return ((v % size) + size) % size; }

Task Linger(float seconds) { co_await WaitForSeconds(seconds); }
}  // namespace

void BasicPainting::Describe(FieldTable<BasicPainting>& t) {
    t.Field("defaultColor", &BasicPainting::defaultColor)
        .Field("plow", &BasicPainting::plow)
        .Field("seed", &BasicPainting::seed)
        .Field("xMetric", &BasicPainting::xMetric)
        .Field("zMetric", &BasicPainting::zMetric);
}

void BasicPainting::Start() { main = FieldHost::Find(); }

FieldHost* BasicPainting::Host() {
    if (!main) main = FieldHost::Find();
    return main.get();
}

Task BasicPainting::PaintTexture(Farm& farm, int /*offset*/, const glm::vec3& center_of_action, int color_id,
                                 int /*veh_runtime_id*/, int paint_width) {
    // The painting is finished before the task is made, so the task keeps no reference to the
    // field or the point.
    Paint(farm, center_of_action, color_id, paint_width);
    return Linger(kTaskSeconds);
}

glm::ivec2 BasicPainting::BrushCentre(const Farm& farm, const glm::vec3& point) const {
    const glm::vec3 corner = farm.transform().position();
    // With a side of 82 m, a point 41 m from the corner gives 41 * 256 / 82 = 128; on a big field
    // that becomes 85. The lower limit of 1 prevents a division by zero.
    float column = (point.x - corner.x) * Farm::kMaskSize / static_cast<float>(std::max(1, xMetric));
    float row = (point.z - corner.z) * Farm::kMaskSize / static_cast<float>(std::max(1, zMetric));
    if (farm.big_farm) {
        column /= kBigFieldScale;
        row /= kBigFieldScale;
    }
    return {static_cast<int>(column), static_cast<int>(row)};  // truncated towards zero
}

bool BasicPainting::Paint(Farm& farm, const glm::vec3& point, int color_id, int paint_width) {
    Texture2D* mask = farm.tmpTexture.get();
    if (!mask) return false;
    currentColor = color_id == kPlowColour ? plow : seed;
    const glm::vec3 corner = farm.transform().position();
    centerX = corner.x;
    centerZ = corner.z;
    const glm::ivec2 centre = BrushCentre(farm, point);
    x = centre.x;
    y = centre.y;
    // A half-width of 2 covers 5 × 5 pixels; a negative one is treated as 0 and paints a single
    // pixel.
    farm.paintedPixels += PaintSquare(farm, centre, std::max(0, paint_width));
    const int status = farm.Status();
    // Must precede the completion test, because GetProgressBar reads the stored count and not
    // paintedPixels.
    Level::SetFarmPaintedPixels(farm.farm_id, farm.paintedPixels);
    const bool completed = farm.GetProgressBar() >= Farm::kStageCompletePercent;
    if (completed) CompleteStage(farm, status);
    mask->Apply();
    farm.ShowMask();
    return completed;
}

int BasicPainting::PaintSquare(Farm& farm, glm::ivec2 centre, int halfWidth) {
    Texture2D& mask = *farm.tmpTexture;
    const int width = mask.width(), height = mask.height();
    uint8_t* pixels = mask.rawDataMutable().data();
    const uint32_t colour = Packed(currentColor);
    int changed = 0;
    for (int i = -halfWidth; i <= halfWidth; ++i) {
        // Column -1 becomes 255 on a mask 256 wide.
        const int column = Wrap(centre.x + i, width);
        for (int j = -halfWidth; j <= halfWidth; ++j) {
            const int row = Wrap(centre.y + j, height);
            uint8_t* pixel = pixels + (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)) * 4;
            uint32_t now = 0;
            std::memcpy(&now, pixel, 4);
            // Ground that already has the colour is not counted, so driving over it twice adds no
            // progress.
            if (now == colour) continue;
            std::memcpy(pixel, &colour, 4);
            ++changed;
        }
    }
    return changed;
}

void BasicPainting::CompleteStage(Farm& farm, int oldStatus) {
    farm.resetProgressBar();
    farm.SetStatus(oldStatus + 1);
    FieldHost* host = Host();
    if (Vehicle* driven = host ? host->CurrentVehicle() : nullptr) driven->Work(false);
    farm.ShowStatusOnMarker();
    // Takes the old status, since the stored one has already moved on.
    ResetForNewStatus(farm, oldStatus);
    if (host) {
        host->SaveGame();
        host->ShowFullAd();
    }
    farm.SaveControlTexture();
}

void BasicPainting::ResetForNewStatus(Farm& farm, int oldStatus) {
    switch (oldStatus) {
        // Filling the whole mask also covers the patches the tool missed.
        case Farm::kNeedsPloughing:
            resetTexture(farm, plow);
            Level::SetSeedType(farm.farm_id, Farm::kNoCrop);
            // The tutorial's panel for this step and the route to the seeder belong to the
            // driving display and the minimap.
            if (Level::GetTutorial() == kPloughTutorialStep) Level::SetTutorial(kPloughTutorialStep + 1);
            break;
        case Farm::kPloughed:
            farm.InitPlantsOnFarm();
            resetTexture(farm, seed);
            if (Level::GetTutorial() == kSeedTutorialStep) Level::SetTutorial(kSeedTutorialStep + 1);
            break;
        // Spraying paints in the plough colour, so the finished field is turned back to the seed
        // colour.
        case Farm::kSeeded:
            resetTexture(farm, seed);
            break;
        default:
            break;
    }
}

void BasicPainting::resetTexture(Farm& farm, const glm::vec4& colour) {
    Texture2D* mask = farm.tmpTexture.get();
    if (!mask) return;
    const uint32_t packed = Packed(colour);
    std::vector<uint8_t>& pixels = mask->rawDataMutable();
    for (size_t i = 0; i + 4 <= pixels.size(); i += 4) std::memcpy(&pixels[i], &packed, 4);
    mask->Apply();
    farm.ShowMask();
    farm.SaveControlTexture();
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::BasicPainting)
