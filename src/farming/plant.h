#pragma once
#include <vector>

#include "platform/content/field_table.h"
#include "platform/render/batch_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace furrow {

class Farm;

// One crop plant of a field's grid. It shows one of four models (small, medium, big, cut) or
// none, and keeps its own stage, which is what the field counts for the harvest.
//
// The field draws its plants in chunks through the batch on the crop's holder, so a model
// is a look in that batch (`models`, from the plant's content) and, where the game needs to
// touch it, an object of its own: the mature model carries a collider tagged with the
// crop's name and the stubble one tagged "cut_plant", each a child of the plant, so headers
// and tools find the plant on the collider's parent. Models without colliders (small,
// medium) need no object and content may leave them out.
class Plant : public Component {
public:
    // Model numbers, which are also the plant stages.
    static constexpr int kNone = 0, kSmall = 1, kMedium = 2, kBig = 3, kCut = 4;

    // ---- content ----
    Ref<GameObject> planta_mica, planta_medie, planta_mare, planta_taiata;
    // How the small, medium, big and cut models look where the field draws them, in that order.
    std::vector<BatchModel> models;

    // ---- state ----
    int stage = -1;          // 0 none .. 4 cut; the field's harvest counts stage 4
    Ref<Farm> current_farm;  // the field that owns the plant
    // Growth values of a single plant: the crops set them at start and nothing reads them.
    bool one_cycle = false;
    bool do_once = false;
    float current_time = 0.0f;
    float time_to_grow = 0.0f;

    static constexpr float kCropGrowSeconds = 20.0f;
    static constexpr float kPlaceJitter = 0.6f;   // metres either way along x and z
    static constexpr float kMaxExtraHeight = 0.2f;

    // Shows the models of stage p (0 to 4; anything else changes nothing) and marks them
    // static or movable as that stage asks. The plant's stage is left as it is.
    void SetActivePlant(int p);
    // The engine's static hint of all four models.
    void StaticPlants(bool s);
    // Varies a new plant: a whole-degree yaw, up to 0.6 m either way in x and z, and up to
    // 0.2 more height.
    void RotateRandom();
    void SetPlantStage(int s) { stage = s; }
    // 1 while the cut model shows, else 0.
    int GetActivePlant() const;
    // Overridable growth steps of a single plant; nothing calls them.
    virtual void Grow() {}
    virtual void FinishGrow() {}
    // The tag of the mature model's collider: the crop's name, as headers and tools read it.
    virtual const char* CropTag() const = 0;
    static constexpr const char* kCutTag = "cut_plant";
    void CheckContent() const override;

    // The model shown now (0 none), and whether the models carry the static hint.
    int shownModel() const { return shown_; }
    bool modelsStatic() const { return static_; }

    // Whether machines can meet the plant: its models' colliders are in the physics world
    // only while its field has a machine on it (a plant of no field always). The field draws
    // the plant either way.
    void SetTouchable(bool touchable);
    bool touchable() const { return touchable_; }

    // The batch instance that draws this plant. Its pose is the plant's pose under its
    // parent, which must be the batch's object (the crop's holder).
    void DrawWith(BatchRenderer& batch, int instance);
    // Makes a plant of an earlier planting into a new one: no model, no stage, as a fresh
    // copy of its template.
    void Renew();
    // What every crop does before its first frame: a plant made for a field that is still
    // growing (plant stage 2 or less) takes the field's stage. A renewed plant has had its
    // first frame, so its field runs this for it.
    void CropStart();

protected:
    template <class T> static void DescribeCommon(FieldTable<T>& t) {
        t.Field("planta_mica", static_cast<Ref<GameObject> T::*>(&Plant::planta_mica))
            .Field("planta_medie", static_cast<Ref<GameObject> T::*>(&Plant::planta_medie))
            .Field("planta_mare", static_cast<Ref<GameObject> T::*>(&Plant::planta_mare))
            .Field("planta_taiata", static_cast<Ref<GameObject> T::*>(&Plant::planta_taiata))
            .Field("models", static_cast<std::vector<BatchModel> T::*>(&Plant::models));
    }
private:
    void ShowModels();

    int shown_ = kNone;
    bool touchable_ = true;
    bool static_ = false;
    Ref<BatchRenderer> batch_;
    int instance_ = -1;
};

}  // namespace furrow
