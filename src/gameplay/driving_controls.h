#pragma once
#include <optional>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/panel.h"
#include "platform/ui/slider.h"

namespace furrow {

class Vehicle;
struct DriverInput;

// The engine switch, forward and reverse, the gearbox mode, the headlight and turn-signal
// switches, the slider pedals, the crop choice, and which steering controls the driving
// screen shows for the chosen driving mode. Each acts on the vehicle it is given: the one the
// player drives.
class DrivingControls {
public:
    // ---- content ----
    Ref<GameObject> gear_forward_sprite, gear_reverse_sprite;
    Ref<GameObject> headlights_off, headlights_low, headlights_high;
    Ref<GameObject> Container_SteeringButtons;
    Ref<GameObject> ui_steering_wheel;  // the on-screen wheel's object; its widgets are the wheel
    Ref<GameObject> container_normalpedals, container_sliderpedals;
    Ref<Slider> slider_gas, slider_brake;
    Ref<Panel> Panel_SeedType;
    Ref<AudioSource> sound_engine_start_fail;

    // ---- state ----
    int transmission_mode = 0;       // 0 automatic, 1 manual, 2 manual with clutch
    bool gear_reverse = false;       // the player chose reverse
    bool fwgearset = false;          // first gear after start-up has been settled
    double last_update_fwgear = 0.0;
    int headlights_phase = 0;        // 0 off, 1 low, 2 high beam
    bool swheel_set = false;         // the on-screen wheel has been made visible
    double last_update_swheel = 0.0; // when the wheel was last withheld
    bool steer_left = false;         // the on-screen steering buttons are held
    bool steer_right = false;

    void StartStopEngine(Vehicle* v, bool start);
    void AutoGearSwitch(Vehicle* v, int g);
    void HeadlightsPhase(Vehicle* v);
    // The headlight switch back at off (a stopped engine, another vehicle).
    void HeadlightsOff();
    void TurnSignals(Vehicle* v, int dir);
    void SliderGas();
    void SliderBrake();
    // The slider pedals moved since the last frame: their pedal values into the input.
    void TakeSliderPedals(DriverInput& input);
    void ShowSeedTypePanel();
    void HideSeedTypePanel();
    void SetGUISteering(Vehicle* v);
    // When play begins: in the driving mode with a clutch the gearbox stands in neutral, so
    // the engine does not stall in gear before the player has touched the clutch.
    void ChooseStartingGear(Vehicle* v);
    // The chosen driving mode applied to every vehicle of the fleet.
    void DrivingModeSet(const std::vector<Vehicle*>& fleet);
    // The on-screen wheel comes and goes with the driving screen when it is the chosen control.
    void ShowWheelWithPanels(bool show);
    // The on-screen wheel out of sight until the controls are set up (start-up).
    void HideSteeringWheel();

    // ---- after every frame, in this order ----
    void HoldReverse(Vehicle* v);
    void ApplyGearboxMode(Vehicle* v);
    void CheckFirstForwardGear(Vehicle* v);
    void CheckSteeringWheel();

private:
    void ShowHeadlightIcons(int phase);
    void EnableSteeringWheel(bool on);
    std::optional<float> movedGas_, movedBrake_;  // slider pedal values not yet taken
};

}  // namespace furrow
