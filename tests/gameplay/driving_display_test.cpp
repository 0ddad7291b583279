// The driving screen's gauges, buttons, lamps, point panels and minimap marker on the real
// gameplay scene.
#include <cctype>

#include "frontend/minimap.h"
#include "frontend/point_panels.h"
#include "support/gameplay_test.h"
#include "farming/trailer.h"
#include "vehicles/map_icon.h"

namespace furrow {
namespace {

// Writes state straight onto the vehicles and their controllers, has the driving screen brought up
// to date, and reads its widgets back. Refresh does that without stepping the world, so a speed
// set by hand is still there when the gauges are read; the marker and panel tests use Step because
// they need the world to move on. Everything hangs on current(), the driven vehicle: Drive chooses
// it and Hitch gives it a machine, so both come before the update that is to show them.
class Display : public testing::RunningGame {
protected:
    // The display as it is after a frame, without the physics measuring the speed again.
    void Refresh() {
        // No world step sets the frame's length here, so it is set by hand before the display
        // updates.
        Time::deltaTime = kDt;
        main().RefreshDisplay();
    }
    // A reference that is not set counts as not shown. activeSelf is the object's own switch, so a
    // widget inside a hidden panel can still count as shown.
    static bool Shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }
    template <class W> static bool Shown(const Ref<W>& widget) { return widget && widget->gameObject()->activeSelf(); }
    DrivingDisplay& display() { return main().display; }

    // The machine is a bare object with an id and a load; it is not placed or coupled to anything.
    // It goes to whichever vehicle is driven at the time of the call, so choose the vehicle first.
    Trailer& Hitch(int trailer_id, float load = 0.0f) {
        GameObject* object = world_->CreateGameObject("machine " + std::to_string(trailer_id));
        Trailer* machine = object->AddComponent<Trailer>();
        machine->trailer_id = trailer_id;
        machine->percent_loaded = load;
        current().trailer = machine;
        return *machine;
    }
    // Makes the vehicle at that index the driven one (the combine is 1).
    Vehicle& Drive(int index) {
        // Sets the index directly instead of going through SwitchActiveVehicle, so only the choice
        // of vehicle changes.
        main().currVehicle = index;
        return current();
    }
};

TEST_F(Display, EngineAndGetOutButtonsFollowTheSpeed) {
    struct Case {
        float speedKmh;
        bool engine, getOut;
    };
    // The two buttons have different limits: at 2.5 km/h the engine button is gone while getting
    // out is still offered, and at exactly 3 km/h both are gone. PlayerGetOut keeps the driver in
    // at 3 km/h as well.
    const Case cases[] = {{0.0f, true, true}, {2.0f, true, true}, {2.5f, false, true}, {3.0f, false, false}};
    for (const Case& c : cases) {
        current().vehicleController->vehicleSpeed_Km = c.speedKmh;
        Refresh();
        EXPECT_EQ(Shown(display().btn_engine), c.engine) << c.speedKmh << " km/h";
        EXPECT_EQ(Shown(display().btn_get_out), c.getOut) << c.speedKmh << " km/h";
        EXPECT_FALSE(Shown(display().btn_get_out2)) << "no way back in while seated";
    }
}

TEST_F(Display, OnFootTheDrivingScreenGoesAndTheGetInButtonShowsWithinReach) {
    // The vehicle must be at a standstill, or PlayerGetOut would leave the driver in the seat.
    current().vehicleController->vehicleSpeed_Km = 0.0f;
    main().PlayerGetOut();
    ASSERT_TRUE(main().driver_exist);
    Refresh();
    EXPECT_FALSE(Shown(display().Panel_Dashboard));
    EXPECT_FALSE(Shown(display().Panel_Left));
    EXPECT_FALSE(Shown(display().Panel_Right));
    EXPECT_FALSE(display().main_panels.at(0)->activeSelf()) << "the minimap goes with the driving screen";
    EXPECT_FALSE(Shown(display().btn_get_out));
    EXPECT_TRUE(Shown(display().btn_get_out2));

    // PlayerGetIn refuses at 8.01 m and accepts at 7.9 m, so 8.5 m lies beyond its reach and the 2
    // m used further down well within it.
    main().onFoot.driver->transform().SetPosition(current().transform().position() + glm::vec3(8.5f, 0, 0));
    Refresh();
    EXPECT_FALSE(Shown(display().btn_get_out2)) << "out of reach";

    main().onFoot.driver->transform().SetPosition(current().transform().position() + glm::vec3(2, 0, 0));
    main().PlayerGetIn();
    Refresh();
    EXPECT_TRUE(Shown(display().Panel_Dashboard));
    EXPECT_TRUE(Shown(display().Panel_Left));
    EXPECT_TRUE(Shown(display().Panel_Right));
    EXPECT_TRUE(display().main_panels.at(0)->activeSelf());
    EXPECT_FALSE(Shown(display().btn_get_out2));
}

TEST_F(Display, TheSpeedClimbsSmoothlyToAJumpInWholeNumbersAndArrives) {
    // The speed reading follows vehicleSpeed, a different field from the vehicleSpeed_Km that
    // decides the engine and get-out buttons.
    VehicleController& adapter = *current().vehicleController;
    adapter.vehicleSpeed = 0.0f;
    // The reading moves gradually, so it gets 30 updates to settle at 0 before the jump; the climb
    // below is then measured from a known start.
    for (int i = 0; i < 30; ++i) Refresh();
    ASSERT_EQ(display().val_speed->text, "0");

    adapter.vehicleSpeed = 50.7f;  // shown as 50: the target is cut too
    int previous = 0;
    bool climbing = false;
    for (int frame = 0; frame < 600; ++frame) {
        Refresh();
        const std::string& text = display().val_speed->text;
        ASSERT_FALSE(text.empty());
        // Checked before std::stoi, which would quietly read "12.5" as 12 and throw on text with
        // no number. The cast is needed because std::isdigit is undefined for negative char
        // values.
        for (char ch : text) ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(ch))) << text;
        const int shown = std::stoi(text);
        // The reading may not fall from one update to the next and must end at 50, so these checks
        // also rule out overshooting the target and coming back.
        ASSERT_GE(shown, previous) << "frame " << frame;
        ASSERT_LE(shown - previous, 3) << "a jump at frame " << frame;
        climbing = climbing || (shown > 0 && shown < 50);
        previous = shown;
    }
    EXPECT_TRUE(climbing) << "passes through the speeds between";
    EXPECT_EQ(display().val_speed->text, "50") << "a steady speed is shown as it is, not one below";
}

TEST_F(Display, AStoppedEngineReadsAnEmptyTankWhateverItHolds) {
    Vehicle& v = current();
    ASSERT_TRUE(v.engine_on);
    // 63.7 percent is expected as 63%: the label cuts the fraction off and does not round.
    v.fuel_percent = 0.637f;
    Refresh();
    EXPECT_EQ(display().val_progress_fuel->text, "63%");

    main().StartStopEngine(false);
    // The tank changes only after the engine has stopped. A bar that still followed it would read
    // 0.9; one that keeps its last running value stays at 0.637.
    v.fuel_percent = 0.9f;
    Refresh();
    EXPECT_EQ(display().val_progress_fuel->text, "0%");
    EXPECT_FLOAT_EQ(display().progress_fuel->fill, 0.637f) << "the bar keeps its last reading";
}

// Off is dim and says OFF, on is lit green and says ON: the state reads without the colour,
// by its brightness and its word.
TEST_F(Display, HandbrakeAutoDriveItsButtonAndEngineSayWhetherTheyAreOn) {
    // The Rec. 709 luma weights, in which green counts most and blue least, so the colours are
    // compared by how bright they look and not by hue.
    auto luma = [](const glm::vec4& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    EXPECT_GT(luma(display().color_green), luma(display().color_off) + 0.15f) << "an on lamp is lit, an off one dim";
    EXPECT_GT(luma(display().text_on), luma(display().text_off) + 0.1f);
    Vehicle& v = current();
    ASSERT_FALSE(v.handbrake);
    ASSERT_TRUE(v.engine_on);
    // The game starts with the engine running, so it is stopped first to have every state read OFF
    // in one update.
    main().StartStopEngine(false);
    Refresh();
    for (const auto* lamp : {&display().sprite_handbrake, &display().autodrive_sprite, &display().autodrive_button_sprite}) {
        EXPECT_EQ((*lamp)->color, display().color_off);
    }
    // The engine is checked by its word alone, hence four entries here against three lamps above.
    for (const auto* state : {&display().handbrake_state, &display().autodrive_state, &display().autodrive_button_state,
                              &display().engine_state}) {
        EXPECT_EQ((*state)->text, "OFF");
        EXPECT_EQ((*state)->color, display().text_off);
    }

    // The handbrake was asserted to be off, so this one call puts it on. Autodrive is set as a
    // plain flag, which tests the display without having to start a drive.
    v.Handbrake();
    v.auto_driving = true;
    main().StartStopEngine(true);
    Refresh();
    for (const auto* lamp : {&display().sprite_handbrake, &display().autodrive_sprite, &display().autodrive_button_sprite}) {
        EXPECT_EQ((*lamp)->color, display().color_green);
    }
    for (const auto* state : {&display().handbrake_state, &display().autodrive_state, &display().autodrive_button_state,
                              &display().engine_state}) {
        EXPECT_EQ((*state)->text, "ON");
        EXPECT_EQ((*state)->color, display().text_on);
    }
}

TEST_F(Display, TheWorkGaugeShowsTankFieldOrLoad) {
    struct Case {
        const char* what;
        int vehicle;     // 0 the tractor, 1 the combine
        int hitched;     // catalogue id, -1 nothing
        float load;      // the trailer's load, or the combine tank's share
        bool working;
        bool shown;
        const char* label;
    };
    // The order of the rows matters: the working tool off a field expects the 70% that the truck
    // trailer in the row before it left on the gauge.
    const Case cases[] = {
        {"a combine shows its tank", 1, -1, 0.25f, false, true, "25%"},
        {"a grain trailer shows its load", 0, 13, 40.0f, false, true, "40%"},
        {"so does the truck trailer that takes grain", 0, 25, 70.0f, false, true, "70%"},
        {"a working tool off a field keeps the last reading", 0, 7, 0.0f, true, true, "70%"},
        {"a trailer for wood carries nothing the gauge shows", 0, 15, 50.0f, false, false, nullptr},
        {"a plough at rest has no gauge", 0, 7, 0.0f, false, false, nullptr},
        {"nor has a tractor with nothing hitched", 0, -1, 0.0f, false, false, nullptr},
    };
    for (const Case& c : cases) {
        Vehicle& v = Drive(c.vehicle);
        // The tractor is shared between rows, so the last row's machine is taken off first;
        // otherwise a row with -1 would still have it hitched.
        v.trailer = nullptr;
        if (c.hitched >= 0) Hitch(c.hitched, c.load);
        // The tank holds an amount, not a share. Multiplying by the capacity makes 0.25 read as
        // 25% whatever the combine's capacity is, while a trailer's load is already in percent.
        if (v.isCombine()) v.combine_harvest_progress = v.settings.combine_capacity * c.load;
        v.working = c.working;
        Refresh();
        EXPECT_EQ(Shown(display().progress_work), c.shown) << c.what;
        if (c.label) {
            EXPECT_EQ(display().val_progress_work->text, c.label) << c.what;
        }
        v.working = false;
    }
}

TEST_F(Display, TheWorkButtonsFaceFitsTheMachine) {
    struct Case {
        const char* what;
        MachineKind kind;
        int hitched;
        // A pointer to member names the field, not its value, so the table can be built without a
        // display and compared with each of the three faces in turn.
        Ref<Sprite> DrivingDisplay::*face;  // null: no work button at all
    };
    const Case cases[] = {
        {"tractor and plough", MachineKind::Tractor, 7, &DrivingDisplay::work_button_sprite0},
        {"tractor and sprayer", MachineKind::Tractor, 17, &DrivingDisplay::work_button_sprite0},
        {"tractor and seeder", MachineKind::Tractor, 10, &DrivingDisplay::work_button_sprite2},
        {"tractor and the last seeder", MachineKind::Tractor, 12, &DrivingDisplay::work_button_sprite2},
        {"tractor and a tractor trailer", MachineKind::Tractor, 13, nullptr},
        {"tractor and the wood trailer", MachineKind::Tractor, 15, nullptr},
        {"a truck", MachineKind::Truck, 24, nullptr},
        {"a pickup", MachineKind::Pickup, 24, nullptr},
        {"a combine and its header", MachineKind::Combine, 20, &DrivingDisplay::work_button_sprite1},
    };
    for (const Case& c : cases) {
        Vehicle& v = current();
        // The same vehicle is given another kind for each row, so the kind and the hitched id are
        // what vary between rows. Both are set before showWorkButton, which picks the face from
        // them.
        v.settings.kind = c.kind;
        Hitch(c.hitched);
        // Called directly because Refresh shows no work button while the vehicle is off a field.
        main().showWorkButton(true);
        EXPECT_EQ(Shown(display().work_button), c.face != nullptr) << c.what;
        EXPECT_EQ(Shown(display().autodrive_button), c.face != nullptr) << c.what;
        // A null member pointer must not be applied to the display, so rows without a button stop
        // here.
        if (!c.face) continue;
        for (Ref<Sprite> DrivingDisplay::*each : {&DrivingDisplay::work_button_sprite0, &DrivingDisplay::work_button_sprite1,
                                                  &DrivingDisplay::work_button_sprite2}) {
            // Exactly one face may be active; one left on from the row before would fail here.
            EXPECT_EQ(Shown(display().*each), each == c.face) << c.what;
        }
        EXPECT_EQ(display().work_button_sprite, display().*(c.face)) << c.what;
    }
    // The last row leaves both buttons showing, so hiding them here is a real change.
    main().showWorkButton(false);
    EXPECT_FALSE(Shown(display().work_button));
    EXPECT_FALSE(Shown(display().autodrive_button));
}

TEST_F(Display, OffAFieldThereIsNoWorkButtonWhateverIsHitched) {
    // Id 7 is the plough, which does get a work button when showWorkButton asks for one, so its
    // absence here comes from the missing field. The detach button depends on the hitch alone.
    Hitch(7);
    ASSERT_FALSE(current().current_farm);
    Refresh();
    EXPECT_FALSE(Shown(display().work_button));
    EXPECT_FALSE(Shown(display().autodrive_button));
    EXPECT_TRUE(Shown(display().detach_button));
    current().trailer = nullptr;
    Refresh();
    EXPECT_FALSE(Shown(display().detach_button));
}

TEST_F(Display, MoneyIsWrittenWithThousandsSeparatorsAndNoMoneyAsZero) {
    struct Case {
        int money;
        const char* text;
    };
    // 999 and 1000 stand on either side of the first separator. INT32_MIN is the edge case because
    // its positive counterpart does not fit in an int, so simply negating it would overflow.
    const Case cases[] = {{0, "0"},          {7, "7"},         {999, "999"},          {1000, "1,000"},
                          {1234567, "1,234,567"}, {-45000, "-45,000"}, {INT32_MIN, "-2,147,483,648"}};
    for (const Case& c : cases) EXPECT_EQ(MainGameplay::MoneyText(c.money), c.text) << c.money;

    Level::SetMoney(0);
    Refresh();
    EXPECT_EQ(display().total_money_label->text, "0") << "an empty box would read as a fault";
}

// The player's marker on the minimap goes where the driven vehicle is, heading its way.
TEST_F(Display, TheMinimapMarkerFollowsTheDrivenVehicle) {
    Minimap* map = display().minimap.get();
    ASSERT_NE(map, nullptr);
    Step(0.1f);
    for (int driven : {0, 1}) {
        main().currVehicle = driven;
        // The marker is moved by the running world and not by Refresh, so a step is needed after
        // the driven vehicle changes.
        Step(0.1f);
        const Transform& v = current().transform();
        const glm::vec3 marker = map->gps_player2->transform().position();
        EXPECT_NEAR(marker.x, v.position().x, 0.01f);
        EXPECT_NEAR(marker.z, v.position().z, 0.01f);
        EXPECT_NEAR(marker.y, MapIcon::kIconHeight, 0.01f);
        // The vehicle's forward direction is flattened to the ground plane, so a slope under its
        // wheels does not count as a difference in heading. The dot product above 0.999 allows
        // about 2.6 degrees.
        const glm::vec3 heading = glm::normalize(glm::vec3(v.forward().x, 0.0f, v.forward().z));
        EXPECT_GT(glm::dot(map->gps_player2->transform().forward(), heading), 0.999f) << "heading the vehicle's way";
        EXPECT_NEAR(map->transform().position().x, v.position().x, 0.01f) << "the map keeps itself over the marker";
    }
}

TEST_F(Display, ThePointPanelsCloseTogetherAndTheAnimalPanelTakesTheScreen) {
    PointPanels& panels = *main().pointPanels;
    for (PointPanel p : {PointPanel::SeedType, PointPanel::UnlockCurrentFarm, PointPanel::JobDone}) panels.Show(p);
    Step(0.5f);
    main().HidePointsPanels(false);
    // These panels are given half a second to close before their objects are expected to be off.
    // The animal panel and the pause below are checked with no step between, since they must act
    // at once.
    Step(0.5f);
    for (PointPanel p : {PointPanel::SeedType, PointPanel::UnlockCurrentFarm, PointPanel::JobDone}) {
        EXPECT_FALSE(panels.IsShown(p));
        EXPECT_FALSE(panels.Get(p)->gameObject()->activeSelf());
    }

    main().ShowAnimalsPanel(true);
    EXPECT_TRUE(panels.IsShown(PointPanel::Animals));
    EXPECT_FALSE(Shown(display().Panel_Dashboard)) << "the animal farm takes the driving screen's place";
    main().ShowAnimalsPanel(false);
    EXPECT_FALSE(panels.Get(PointPanel::Animals)->gameObject()->activeSelf()) << "closed at once";
    EXPECT_TRUE(Shown(display().Panel_Dashboard));

    // The pause takes every point panel away at once.
    panels.Show(PointPanel::WoodHays);
    main().Pause(true);
    EXPECT_FALSE(panels.Get(PointPanel::WoodHays)->gameObject()->activeSelf());
    main().Pause(false);
}

}  // namespace
}  // namespace furrow
