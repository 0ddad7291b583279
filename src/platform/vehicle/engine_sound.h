#pragma once
#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/vehicle/drivetrain.h"

namespace furrow {

// The engine's sound as numbers: pitch follows engine speed, loudness the throttle, and the
// mix splits it between the cabin and the outside. The audio system plays these values;
// nothing sounds while `playsounds` is off or the engine is stopped.
class EngineSound : public Component {
public:
    static void Describe(FieldTable<EngineSound>& t);

    bool playsounds = true;
    float interiorMix = 0.0f;  // 0 heard from outside, 1 from the cabin
    float volume = 1.0f;
    float idleVolume = 0.4f;   // share of the volume at closed throttle
    float minPitch = 0.7f;     // at idle
    float maxPitch = 2.0f;     // at maximum engine speed
    Ref<Drivetrain> drivetrain;  // found on the same object when left empty

    float pitch() const { return pitch_; }
    float currentVolume() const { return currentVolume_; }
    float interiorVolume() const { return currentVolume_ * interiorMix; }
    float exteriorVolume() const { return currentVolume_ * (1.0f - interiorMix); }
    bool playing() const { return currentVolume_ > 0.0f; }

    // Recomputes pitch and volume from the drivetrain (every frame).
    void Refresh();

protected:
    void Awake() override;
    void Update() override { Refresh(); }

private:
    float pitch_ = 1.0f;
    float currentVolume_ = 0.0f;
};

}  // namespace furrow
