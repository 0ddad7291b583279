/*
 * Keeps a crop plant's look in step in two places: the child objects that machines collide with,
 * and the instance the field's batch draws. SetActivePlant is the path for a new look: it notifies
 * the field, switches the objects, then updates the batch. The stage is a separate number that
 * SetActivePlant leaves alone, so a caller who wants both to change sets both.
 */
#include "farming/plant.h"

#include <stdexcept>
#include <string>

#include "core/level.h"
#include "farming/farm.h"
#include "platform/physics/collider.h"
#include "platform/scene/random.h"
#include "platform/scene/transform.h"

namespace furrow {

namespace {
// Small and medium plants grow; nothing else moves while it shows.
bool StaticAt(int p) { return p == Plant::kNone || p == Plant::kBig || p == Plant::kCut; }
}  // namespace

namespace {
// A model the game touches: a child of the plant, tagged, with a trigger the tools meet.
void CheckTouchedModel(const Plant& plant, const Ref<GameObject>& model, const char* field, const std::string& tag) {
    const GameObject* object = model.get();
    if (!object) throw std::runtime_error(std::string(field) + " is missing");
    if (object->transform().parent() != &plant.transform()) {
        throw std::runtime_error(std::string(field) + " must be a child of the plant: headers find the plant on its parent");
    }
    if (object->tag() != tag) throw std::runtime_error(std::string(field) + " must be tagged \"" + tag + "\"");
    bool trigger = false;
    for (const Collider* c : object->GetComponents<Collider>()) trigger = trigger || c->isTrigger;
    if (!trigger) throw std::runtime_error(std::string(field) + " needs a trigger collider");
}
}  // namespace

void Plant::CheckContent() const {
    // The batch is given the model number minus one as its look, so kCut (4) needs index 3 to
    // exist.
    if (models.size() != 4) {
        throw std::runtime_error("models must list 4 looks (small, medium, big, cut), found " + std::to_string(models.size()));
    }
    CheckTouchedModel(*this, planta_mare, "planta_mare", CropTag());
    CheckTouchedModel(*this, planta_taiata, "planta_taiata", kCutTag);
}

void Plant::ShowModels() {
    const auto show = [this](const Ref<GameObject>& model, int p) {
        // At most one object is on, and none while the plant is untouchable, although the batch
        // goes on drawing it.
        if (GameObject* object = model.get()) object->SetActive(touchable_ && shown_ == p);
    };
    show(planta_mica, kSmall);
    show(planta_medie, kMedium);
    show(planta_mare, kBig);
    show(planta_taiata, kCut);
}

void Plant::SetTouchable(bool touchable) {
    if (touchable == touchable_) return;
    touchable_ = touchable;
    ShowModels();
}

void Plant::SetActivePlant(int p) {
    if (p < kNone || p > kCut) return;
    // A new plant has shown_ at kNone but static_ false, so its first SetActivePlant(kNone) still
    // gets past this test and switches off model objects that content left on.
    if (p == shown_ && static_ == StaticAt(p)) return;
    if (p != shown_) {
        if (Farm* farm = current_farm.get()) farm->NoteModelChange();
    }
    shown_ = p;
    ShowModels();
    StaticPlants(StaticAt(p));
    if (BatchRenderer* batch = batch_.get()) batch->SetInstanceModel(instance_, p == kNone ? -1 : p - 1);
}

// The field's chunks are baked meshes either way; the hint says which plants may still
// change model soon.
void Plant::StaticPlants(bool s) { static_ = s; }

void Plant::RotateRandom() {
    Transform& t = transform();
    const glm::vec3 euler = t.eulerAngles();
    t.SetEulerAngles({euler.x, static_cast<float>(Random::Range(0, 360)), euler.z});
    // The offsets and extra height add to the present pose, so a second call moves the plant
    // further. DrawWith takes the pose as it is when called, so vary the plant first.
    const float dx = Random::Range(-kPlaceJitter, kPlaceJitter);
    const float dz = Random::Range(-kPlaceJitter, kPlaceJitter);
    t.SetPosition(t.position() + glm::vec3(dx, 0.0f, dz));
    glm::vec3 scale = t.localScale();
    scale.y += Random::Range(0.0f, kMaxExtraHeight);
    t.SetLocalScale(scale);
}

int Plant::GetActivePlant() const { return shown_ == kCut ? 1 : 0; }

void Plant::DrawWith(BatchRenderer& batch, int instance) {
    batch_ = &batch;
    instance_ = instance;
    const Transform& t = transform();
    // Scaling the rotation's columns and then setting the fourth gives translation * rotation *
    // scale, in the parent's space.
    glm::mat4 pose = glm::mat4_cast(t.localRotation());
    pose[0] *= t.localScale().x;
    pose[1] *= t.localScale().y;
    pose[2] *= t.localScale().z;
    pose[3] = glm::vec4(t.localPosition(), 1.0f);
    batch.SetInstance(instance, pose, shown_ == kNone ? -1 : shown_ - 1);
}

void Plant::Renew() {
    // Back to the value of a plant without a stage, which CropStart may then replace.
    stage = -1;
    SetActivePlant(kNone);
}

void Plant::CropStart() {
    one_cycle = true;
    time_to_grow = kCropGrowSeconds;
    const Farm* farm = current_farm.get();
    if (!farm) return;
    const int fieldStage = Level::GetPlantsStage(farm->farm_id);
    // A field at stage 2 gives its plants stage 2; at stage 3 the plant keeps the stage it had, -1
    // if new. The model shown doesn't change here.
    if (fieldStage <= Plant::kMedium) stage = fieldStage;
}

}  // namespace furrow
