#pragma once
#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace furrow {

// An animal of the farm going about its day where it stands: it stands a while, turns to
// a new heading, lowers its head to graze and raises it again, each for a few seconds
// chosen at random. It never leaves its spot, so the pen needs no paths.
//   { "type": "AnimalGrazing", "head": "@Body/Head", "graze_pitch": 40 }
class AnimalGrazing : public Component {
public:
    enum class Phase { Standing, Turning, Grazing };

    // ---- content ----
    Ref<Transform> head;          // pitched down about its pivot (the neck) to graze; may be absent
    float graze_pitch = 40.0f;    // degrees the head goes down
    float turn_speed = 45.0f;     // degrees a second
    float head_speed = 60.0f;     // degrees a second

    // ---- state ----
    Phase phase = Phase::Standing;
    float phase_left = 0.0f;      // seconds until the next phase
    float target_yaw = 0.0f;      // heading a turn is going to
    float head_pitch = 0.0f;      // degrees the head is down now

    static void Describe(FieldTable<AnimalGrazing>& t);

    void Start() override;
    void Update() override;

private:
    void NextPhase();
    void Turn(float dt);
    void MoveHead(float dt);
};

}  // namespace furrow
