#pragma once
#include <glm/glm.hpp>

#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/task.h"

namespace furrow {

class Farm;
class FieldHost;

// The one painter of the world: the field tools paint their footprint into a field's mask
// through it, and the newly painted pixels measure how far ploughing, seeding and spraying
// have come. A mask is 256 × 256; its red channel is untouched ground, green ploughed,
// blue seeded. Pixel column runs along world x and row along world z from the field's
// corner, the whole side of the field spread over the 256 pixels.
class BasicPainting : public Component {
public:
    glm::vec4 defaultColor{1.0f, 0.0f, 0.0f, 0.0f};  // untouched; a mature or harvested field
    glm::vec4 plow{0.0f, 1.0f, 0.0f, 0.0f};          // ploughed; the sprayer paints it too
    glm::vec4 seed{0.0f, 0.0f, 1.0f, 0.0f};          // seeded
    Ref<FieldHost> main;  // the game, found at start
    int xMetric = 82;  // side of a normal field along x and z, in metres
    int zMetric = 82;
    float centerX = 0.0f, centerZ = 0.0f;  // the corner of the field painted last
    int x = 0, y = 0;                      // mask column and row of the last brush centre
    glm::vec4 currentColor{0.0f};

    // A big field is this many times a normal one's side.
    static constexpr float kBigFieldScale = 1.5f;
    static constexpr float kTaskSeconds = 0.1f;
    static constexpr int kPlowColour = 0, kSeedColour = 1;

    static void Describe(FieldTable<BasicPainting>& t);

    // One frame of a tool's work: paints a square brush of half-width `paint_width` pixels
    // in the plough colour (color_id 0) or the seed colour (1) around the point under the
    // tool, counts the pixels that changed colour, completes the field's stage when enough
    // have, and uploads the mask. All of it happens here; the task the tool starts on
    // itself only lingers 0.1 s. `offset` and `veh_runtime_id` are not used.
    Task PaintTexture(Farm& farm, int offset, const glm::vec3& center_of_action, int color_id, int veh_runtime_id,
                      int paint_width);
    // Fills the field's mask with one colour, uploads, shows and stores it. The painted
    // count is left as it is.
    void resetTexture(Farm& farm, const glm::vec4& colour);

    // The painting itself; true when it completed the field's stage.
    bool Paint(Farm& farm, const glm::vec3& point, int color_id, int paint_width);
    // The mask pixel under a world point of the field (before wrapping into the mask).
    glm::ivec2 BrushCentre(const Farm& farm, const glm::vec3& point) const;

    void Start() override;

private:
    int PaintSquare(Farm& farm, glm::ivec2 centre, int halfWidth);
    void CompleteStage(Farm& farm, int oldStatus);
    void ResetForNewStatus(Farm& farm, int oldStatus);
    FieldHost* Host();
};

}  // namespace furrow
