// The driving screen's gauges, buttons and indicators on the real gameplay scene.
#include <cctype>

#include "support/gameplay_test.h"
#include "farming/trailer.h"

namespace furrow {
namespace {

// Puts the vehicle, the fleet or the money into a known state, redraws the driving screen and
// compares its widgets with what the player should see. Widgets keep their last state until a
// redraw, so the tests set the state first, then call Refresh, then check. Refresh runs no world
// step, so a speed or fuel value written by a test is still in place when the gauges read it.
// Shown and Hitch serve the same pattern: one reads a widget's visibility, the other gives the
// current vehicle something to tow.
class Display : public testing::RunningGame {
protected:
    // The display as it is after a frame, without the physics measuring the speed again.
    void Refresh() {
        // No world step runs here to set the frame time, so it is given by hand; whatever eases
        // over time in the redraw then advances by one frame.
        Time::deltaTime = kDt;
        main().RefreshDisplay();
    }
    // A null reference counts as hidden, so callers need no null check of their own.
    static bool Shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }
    template <class W> static bool Shown(const Ref<W>& widget) { return widget && widget->gameObject()->activeSelf(); }

    // Only the current vehicle's trailer pointer is set: the machine is neither placed behind the
    // vehicle nor joined to it. The load is in percent, so 40 reads as "40%". A second call points
    // the vehicle at the new machine and leaves the earlier one in the world.
    Trailer& Hitch(int trailer_id, float load) {
        GameObject* object = world_->CreateGameObject("machine " + std::to_string(trailer_id));
        Trailer* machine = object->AddComponent<Trailer>();
        machine->trailer_id = trailer_id;
        machine->percent_loaded = load;
        current().trailer = machine;
        return *machine;
    }
};

TEST_F(Display, EngineAndGetOutButtonsFollowTheSpeed) {
    struct Case {
        float speedKmh;
        bool engine, getOut;
    };
    // The speeds lie on both sides of two limits. The engine button goes somewhere above 2 and by
    // 2.5 km/h, the get-out button above 2.5 and by 3, so at 2.5 just the second is left.
    const Case cases[] = {{0.0f, true, true}, {2.0f, true, true}, {2.5f, false, true}, {3.0f, false, false}};
    for (const Case& c : cases) {
        current().vehicleController->vehicleSpeed_Km = c.speedKmh;
        Refresh();
        EXPECT_EQ(Shown(main().display.btn_engine), c.engine) << c.speedKmh << " km/h";
        EXPECT_EQ(Shown(main().display.btn_get_out), c.getOut) << c.speedKmh << " km/h";
        EXPECT_FALSE(Shown(main().display.btn_get_out2)) << "no way back in while seated";
    }
}

TEST_F(Display, OnFootTheDrivingScreenGoesAndTheGetInButtonShowsWithinReach) {
    current().vehicleController->vehicleSpeed_Km = 0.0f;
    main().PlayerGetOut();
    ASSERT_TRUE(main().driver_exist);
    Refresh();
    EXPECT_FALSE(Shown(main().display.Panel_Dashboard));
    EXPECT_FALSE(Shown(main().display.Panel_Left));
    EXPECT_FALSE(Shown(main().display.Panel_Right));
    EXPECT_FALSE(Shown(main().display.btn_get_out));
    EXPECT_TRUE(Shown(main().display.btn_get_out2));

    // The driver is moved 8.5 m to the side of the vehicle; the redraw alone must notice the
    // distance, as no world step runs in between.
    main().onFoot.driver->transform().SetPosition(current().transform().position() + glm::vec3(8.5f, 0, 0));
    Refresh();
    EXPECT_FALSE(Shown(main().display.btn_get_out2)) << "out of reach";

    main().onFoot.driver->transform().SetPosition(current().transform().position() + glm::vec3(2, 0, 0));
    main().PlayerGetIn();
    Refresh();
    EXPECT_TRUE(Shown(main().display.Panel_Dashboard));
    EXPECT_TRUE(Shown(main().display.Panel_Left));
    EXPECT_TRUE(Shown(main().display.Panel_Right));
    EXPECT_FALSE(Shown(main().display.btn_get_out2));
}

TEST_F(Display, TheSpeedClimbsSmoothlyToAJumpInWholeNumbersAndArrives) {
    // The speed figure follows vehicleSpeed, while the button test above sets vehicleSpeed_Km.
    VehicleController& adapter = *current().vehicleController;
    adapter.vehicleSpeed = 0.0f;
    // Thirty redraws let a reading left over from the start-up settle, so the climb begins at a
    // known 0.
    for (int i = 0; i < 30; ++i) Refresh();
    ASSERT_EQ(main().display.val_speed->text, "0");

    adapter.vehicleSpeed = 50.7f;  // shown as 50: the target is cut too
    int previous = 0;
    bool climbing = false;
    for (int frame = 0; frame < 600; ++frame) {
        Refresh();
        const std::string& text = main().display.val_speed->text;
        ASSERT_FALSE(text.empty());
        // Digits alone rule out a sign or a decimal point and keep the stoi below from throwing on
        // other text. The cast is needed because isdigit is undefined for negative char values.
        for (char ch : text) ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(ch))) << text;
        const int shown = std::stoi(text);
        // The figure may not fall, so running past 50 and coming back would fail too.
        ASSERT_GE(shown, previous) << "frame " << frame;
        // With at most 3 per redraw, going from 0 to 50 takes at least 17 redraws.
        ASSERT_LE(shown - previous, 3) << "a jump at frame " << frame;
        climbing = climbing || (shown > 0 && shown < 50);
        previous = shown;
    }
    EXPECT_TRUE(climbing) << "passes through the speeds between";
    EXPECT_EQ(main().display.val_speed->text, "50") << "a steady speed is shown as it is, not one below";
}

TEST_F(Display, AStoppedEngineReadsAnEmptyTankWhateverItHolds) {
    Vehicle& v = current();
    ASSERT_TRUE(v.engine_on);
    // 63.7 percent must read 63, so the text is cut and not rounded to 64.
    v.fuel_percent = 0.637f;
    Refresh();
    EXPECT_EQ(main().display.val_progress_fuel->text, "63%");

    main().StartStopEngine(false);
    // The fuel is changed after the engine stops, so a bar that still followed it would stand at
    // 0.9 and not at 0.637.
    v.fuel_percent = 0.9f;
    Refresh();
    EXPECT_EQ(main().display.val_progress_fuel->text, "0%");
    EXPECT_FLOAT_EQ(main().display.progress_fuel->fill, 0.637f) << "the bar keeps its last reading";
}

TEST_F(Display, HandbrakeAndAutoDriveLampsLightGreenWhileOn) {
    Vehicle& v = current();
    ASSERT_FALSE(v.handbrake);
    Refresh();
    EXPECT_EQ(main().display.sprite_handbrake->color, main().display.color_white);
    EXPECT_EQ(main().display.autodrive_sprite->color, main().display.color_white);
    v.Handbrake();
    // Setting the flag is enough for the lamp; without a world step the tractor does not drive
    // off.
    v.auto_driving = true;
    Refresh();
    EXPECT_EQ(main().display.sprite_handbrake->color, main().display.color_green);
    EXPECT_EQ(main().display.autodrive_sprite->color, main().display.color_green);
}

TEST_F(Display, TheWorkGaugeShowsACombinesTankOrAHarvestTrailersLoad) {
    Vehicle& tractor = current();
    ASSERT_TRUE(tractor.isTractor());
    Refresh();
    EXPECT_FALSE(Shown(main().display.progress_work)) << "nothing hitched";
    EXPECT_FALSE(Shown(main().display.detach_button));

    Hitch(25, 40.0f);
    Refresh();
    EXPECT_TRUE(Shown(main().display.progress_work));
    EXPECT_EQ(main().display.val_progress_work->text, "40%");
    EXPECT_TRUE(Shown(main().display.detach_button));

    // Gauge and button part here: the button needs just something hitched, the gauge a machine
    // that carries a load.
    Hitch(7, 0.0f);  // a plough carries nothing
    Refresh();
    EXPECT_FALSE(Shown(main().display.progress_work));
    EXPECT_TRUE(Shown(main().display.detach_button));
    tractor.trailer = nullptr;

    Vehicle* combine = nullptr;
    for (int i = 0; i < static_cast<int>(main().vehicles.size()); ++i) {
        if (vehicle(i).isCombine()) {
            combine = &vehicle(i);
            // The index is written directly, without SwitchActiveVehicle and its waking and
            // sleeping, because the display needs no more than the current vehicle.
            main().currVehicle = i;
        }
    }
    ASSERT_NE(combine, nullptr) << "the starting fleet has a combine";
    // A combine's progress is an amount measured against its capacity, unlike a trailer's load, so
    // a quarter of the capacity gives "25%".
    combine->combine_harvest_progress = combine->settings.combine_capacity * 0.25f;
    Refresh();
    EXPECT_TRUE(Shown(main().display.progress_work));
    EXPECT_EQ(main().display.val_progress_work->text, "25%");
}

TEST_F(Display, MoneyIsWrittenWithThousandsSeparatorsAndZeroAsNothing) {
    struct Case {
        int money;
        const char* text;
    };
    // INT32_MIN is here because its magnitude, 2,147,483,648, does not fit in an int: a formatter
    // that negates the value as an int would overflow.
    const Case cases[] = {{0, ""},          {7, "7"},         {999, "999"},          {1000, "1,000"},
                          {1234567, "1,234,567"}, {-45000, "-45,000"}, {INT32_MIN, "-2,147,483,648"}};
    for (const Case& c : cases) EXPECT_EQ(MainGameplay::MoneyText(c.money), c.text) << c.money;

    Level::SetMoney(1234567);
    Refresh();
    EXPECT_EQ(main().display.total_money_label->text, "1,234,567");
    // Going back to zero after a large sum shows that the old text is cleared from the label.
    Level::SetMoney(0);
    Refresh();
    EXPECT_EQ(main().display.total_money_label->text, "");
}

}  // namespace
}  // namespace furrow
