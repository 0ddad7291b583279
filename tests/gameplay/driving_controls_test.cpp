// The engine switch, gears, gearbox mode, lamps, signals and slider pedals through the
// gameplay controller, on the real scene's tractor.
#include "support/gameplay_test.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/slider.h"
#include "platform/vehicle/drivetrain.h"
#include "platform/vehicle/engine_sound.h"

namespace furrow {
namespace {

using EngineControls = testing::RunningGame;

// A refused start must leave no trace but the sound: engine, running sound and requested gear all
// stay as they were after the stop.
TEST_F(EngineControls, AnEmptyTankRefusesTheStartWithOneFailSound) {
    Vehicle& v = current();
    main().StartStopEngine(false);
    v.current_fuel_left = 0.0f;
    const int gear = v.vehicleController->gear_to_change;
    AudioSource& fail = *v.sound_start_fail;
    main().StartStopEngine(true);
    ASSERT_TRUE(fail.isPlaying());
    // The comma runs the 0.05 s step first and then reads the sound's position. A restart would
    // put the position back to the beginning, below this value.
    const float into = (Step(0.05f), fail.time());
    main().StartStopEngine(true);  // pressed again while it still sounds: not restarted
    EXPECT_GE(fail.time(), into);
    EXPECT_FALSE(v.engine_on);
    EXPECT_FALSE(v.soundController->playsounds);
    EXPECT_EQ(v.vehicleController->gear_to_change, gear);
}

// The engine is stopped first so that the start below is a real one. The handbrake goes on with
// the stop and comes off with the start.
TEST_F(EngineControls, TheRunningSoundFollowsTwoSecondsAfterAStart) {
    Vehicle& v = current();
    main().StartStopEngine(false);
    EXPECT_EQ(v.vehicleController->driverInput().handbrake, 1.0f);
    main().StartStopEngine(true);
    EXPECT_TRUE(v.engine_on);
    EXPECT_EQ(v.vehicleController->driverInput().handbrake, 0.0f);
    // 1.9 s and then 2.1 s in total enclose the two-second delay without depending on the exact
    // frame.
    Step(1.9f);
    EXPECT_FALSE(v.soundController->playsounds);
    Step(0.2f);
    EXPECT_TRUE(v.soundController->playsounds);
}

TEST_F(EngineControls, LightPressesCycleAndStoppingTheEngineSwitchesThemOff) {
    Vehicle& v = current();
    // The phase starts at 0 and wraps after 2. The list ends on 2 so that the stop below has lit
    // lamps to switch off.
    for (int expected : {1, 2, 0, 1, 2}) {
        main().HeadlightsPhase();
        EXPECT_EQ(main().controls.headlights_phase, expected);
        EXPECT_EQ(v.headlight_phase, expected);
    }
    main().StartStopEngine(false);
    // The phase is held twice, in the controls and on the vehicle, and both must be reset; if the
    // controls kept 2, the next press would give 0 instead of 1.
    EXPECT_EQ(main().controls.headlights_phase, 0);
    EXPECT_EQ(v.headlight_phase, 0);
    main().HeadlightsPhase();
    EXPECT_EQ(v.headlight_phase, 1) << "the next press after a stop is low beam";
}

TEST_F(EngineControls, TurnSignalPressesSwitchOverAndOff) {
    struct Case {
        bool left, right;
        int press;
        bool leftAfter, rightAfter;
    };
    // Press -1 is left and 1 is right. One rule covers all rows: a press on a side already
    // blinking switches both off, any other press leaves just the pressed side blinking.
    const Case cases[] = {
        {false, false, -1, true, false},
        {false, true, -1, true, false},   // left while the right blinks: over to the left
        {true, false, -1, false, false},  // left again: off
        {true, false, 1, false, true},
        {false, true, 1, false, false},
        {true, true, -1, false, false},   // both on (hazard-like): a left press switches off
    };
    Vehicle& v = current();
    for (const Case& c : cases) {
        // Both flags are set anew for each row, so no row depends on the result of the one before.
        v.leftBlinkers = c.left;
        v.rightBlinkers = c.right;
        main().TurnSignals(c.press);
        EXPECT_EQ(v.leftBlinkers, c.leftAfter) << c.left << c.right << " press " << c.press;
        EXPECT_EQ(v.rightBlinkers, c.rightAfter) << c.left << c.right << " press " << c.press;
    }
}

// Gear numbers are indexes: 0 is reverse and 2 is first forward gear. The choice of reverse is
// kept in gear_reverse, apart from the gear requested at the moment, which is how it can be asked
// for again.
TEST_F(EngineControls, ReverseIsRequestedAndHeldUntilForwardIsChosen) {
    VehicleController& adapter = *current().vehicleController;
    main().AutoGearSwitch(-1);
    EXPECT_TRUE(main().controls.gear_reverse);
    EXPECT_EQ(adapter.gear_to_change, 0);
    Step(0.3f);
    EXPECT_EQ(current().drivetrain()->gear, 0);
    current().drivetrain()->gear = 2;  // the gearbox shifted on its own
    // The request is overwritten along with the gear, so the 0 expected after the frame can only
    // come from the held reverse choice.
    adapter.gear_to_change = 2;
    Frame();
    EXPECT_EQ(adapter.gear_to_change, 0) << "reverse asked for again";

    main().AutoGearSwitch(1);
    EXPECT_FALSE(main().controls.gear_reverse);
    EXPECT_EQ(adapter.gear_to_change, 2);
    // Zero must not be taken for "not forward", which would bring reverse back.
    main().AutoGearSwitch(0);  // not a direction
    EXPECT_FALSE(main().controls.gear_reverse);
}

TEST_F(EngineControls, AManualGearboxGetsFirstGearOnceTheDrivingModeIsConfirmed) {
    Level::SetGear(1);
    Level::SetDrivingMode(1);
    Level::SetSetDrivingPopup(0);
    main().controls.fwgearset = false;
    // Clearing the flag and setting the time to now makes the wait for first gear start over from
    // this point.
    main().controls.last_update_fwgear = Time::time;
    main().SetGUISteering();
    EXPECT_EQ(main().controls.transmission_mode, 1);
    Step(0.5f);
    EXPECT_FALSE(main().controls.fwgearset) << "waits for the driving mode to be confirmed";
    VehicleController& adapter = *current().vehicleController;
    // Moved off 2 beforehand, so that the 2 expected below proves a new request was made.
    adapter.gear_to_change = 1;
    main().DrivingModeSet();
    Frame();
    EXPECT_TRUE(main().controls.fwgearset);
    EXPECT_EQ(adapter.gear_to_change, 2);
    EXPECT_FALSE(current().drivetrain()->automatic) << "manual gearbox";
}

TEST_F(EngineControls, DrivingModeThreeIsManualWithAClutchWhateverTheGearSetting) {
    // Gear setting 0 with driving mode 3 gives transmission mode 2, where the test above got mode
    // 1 from gear setting 1; the driving mode wins over the gear setting.
    Level::SetGear(0);
    Level::SetDrivingMode(3);
    main().SetGUISteering();
    Frame();
    EXPECT_EQ(main().controls.transmission_mode, 2);
    const Drivetrain& d = *current().drivetrain();
    EXPECT_FALSE(d.automatic);
    EXPECT_FALSE(d.autoClutch);
    EXPECT_TRUE(d.canStall);
}

TEST_F(EngineControls, SliderPedalsGiveOneMinusTheirValue) {
    GameObject* object = world_->CreateGameObject("SliderGas");
    Slider* gas = object->AddComponent<Slider>();
    main().controls.slider_gas = gas;
    VehicleController& adapter = *current().vehicleController;
    // A slider at 1 is a released pedal and one at 0 is fully pressed: 0.25 gives 1 - 0.25 = 0.75
    // throttle.
    for (auto [value, expected] : {std::pair{1.0f, 0.0f}, {0.0f, 1.0f}, {0.25f, 0.75f}}) {
        gas->value = value;
        main().SliderGas();
        Frame();  // the frame's input mapping takes the moved slider
        EXPECT_FLOAT_EQ(adapter.driverInput().throttle, expected);
    }
    // The brake slider is optional, so the handler has to accept a null pointer.
    main().controls.slider_brake = nullptr;
    main().SliderBrake();  // no brake slider: nothing happens
}

using SteeringControls = testing::GameplayTest;

// The on-screen wheel is out of sight while the world is built and under the veil, and comes
// 2 s after the controls are set up at the opening.
TEST_F(SteeringControls, TheOnScreenWheelShowsOnlyAfterTheOpening) {
    Level::SetDrivingMode(2);
    MainGameplay& game = Enter();
    GameObject* wheel = world_->CreateGameObject("SteeringWheel");
    game.controls.ui_steering_wheel = wheel;  // shown, as its content leaves it
    // The loop ends as soon as play begins; the cap of 300 frames turns an opening that never
    // finishes into a failed assertion instead of a hang.
    for (int frame = 0; frame < 300 && !game.go; ++frame) world_->Step(kDt);
    ASSERT_TRUE(game.go);
    EXPECT_FALSE(wheel->activeSelf()) << "hidden at start-up";
    // The wheel has to appear between 2.3 and 2.8 s after play begins. Its 2 s wait counts from
    // the set-up of the controls, which comes a little later than that, so it is still hidden at
    // 2.3 s.
    Step(2.3f);
    EXPECT_FALSE(wheel->activeSelf()) << "still waiting after the opening";
    Step(0.5f);
    EXPECT_TRUE(wheel->activeSelf());
}

}  // namespace
}  // namespace furrow
