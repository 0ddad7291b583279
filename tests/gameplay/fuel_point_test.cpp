// Driving onto the farm's fuel pad, stopping and refuelling, as a player does it.
#include "support/gameplay_test.h"
#include "platform/ui/panel.h"

namespace furrow::testing {
namespace {

class FuelPointTest : public RunningGame {
protected:
    // The pad by the fuel tank in map 0.
    static constexpr glm::vec3 kFuelPad{38.0f, 0.5f, -52.0f};
    // The vehicle is put there without driving; the half second gives the pad time to notice it.
    void ParkOnThePad(Vehicle& v) {
        v.transform().SetPosition(kFuelPad);
        Step(0.5f);
    }
    // On the pad with the engine off: the refill offer is up.
    void StopOnThePad(Vehicle& v) {
        ParkOnThePad(v);
        // The key acts on the vehicle being driven and toggles its engine, so v must be the
        // current one with its engine running.
        Tap("I");
        Step(0.2f);
        ASSERT_TRUE(main().fuelPoint.Panel_Fuel_1->isShown());
    }
};

TEST_F(FuelPointTest, DrivingOntoThePadOffersFuelAndGRefills) {
    Vehicle& tractor = current();
    // A nearly empty tank makes the refill plain to see: the amount must pass 1000 afterwards.
    tractor.current_fuel_left = 100.0f;
    const int money = Level::GetMoney();
    ParkOnThePad(tractor);
    EXPECT_TRUE(main().fuelPoint.Panel_Fuel_0->isShown()) << "engine running: asked to stop it";

    Tap("I");  // engine off
    Step(0.2f);
    EXPECT_TRUE(main().fuelPoint.Panel_Fuel_1->isShown()) << "engine off: the refill offer";
    Tap("G");
    EXPECT_EQ(Level::GetMoney(), money - FuelPoint::kRefillPrice);
    EXPECT_GT(tractor.current_fuel_left, 1000.0f);
}

TEST_F(FuelPointTest, AParkedMachineOnThePadOpensNoOffer) {
    Vehicle& combine = vehicle(1);
    ASSERT_NE(&combine, &current());
    // The pad goes by the vehicle being driven, so the combine standing there brings up neither
    // panel.
    ParkOnThePad(combine);
    EXPECT_FALSE(main().fuelPoint.Panel_Fuel_0->isShown());
    EXPECT_FALSE(main().fuelPoint.Panel_Fuel_1->isShown());
}

// G is the offer's button: away from the offer it buys nothing.
TEST_F(FuelPointTest, GBuysNothingUnlessTheOfferStands) {
    struct Case {
        const char* where;
        bool onThePad;
        bool engineOff;
    };
    // The fourth combination, on the pad with the engine off, is the one where the offer stands,
    // and the first test covers it.
    const Case cases[] = {
        {"far from the pad, engine running", false, false},
        {"far from the pad, engine off", false, true},
        {"on the pad, engine running", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Vehicle& v = current();
        // The cases share one world, so the fuel is set and the money read afresh in each round.
        v.current_fuel_left = 100.0f;
        const int money = Level::GetMoney();
        if (c.onThePad) ParkOnThePad(v);
        if (c.engineOff) {
            main().StartStopEngine(false);
            Step(0.2f);
        }
        Tap("G");
        Step(0.2f);
        EXPECT_EQ(Level::GetMoney(), money);
        EXPECT_EQ(v.current_fuel_left, 100.0f);
        EXPECT_FALSE(main().fuelPoint.refilling);
        // Back where the game began, engine running, for the next case.
        v.transform().SetPosition(kFuelPad + glm::vec3(0, 0, 40));
        // Both panels are closed by hand so that one opened on the pad does not carry over into
        // the next case.
        main().fuelPoint.Panel_Fuel_0->Hide(false);
        main().fuelPoint.Panel_Fuel_1->Hide(false);
        main().StartStopEngine(true);
        Step(0.5f);
    }
}

TEST_F(FuelPointTest, DrivingOffThePadWithTheOfferUpEndsIt) {
    Vehicle& v = current();
    StopOnThePad(v);
    Tap("I");  // engine on again, the offer still on screen
    Step(0.2f);
    const int money = Level::GetMoney();
    Tap("G");
    EXPECT_EQ(Level::GetMoney(), money) << "not with the engine running";
    // The engine is off again, so this time the distance from the pad is the one thing that stands
    // against the purchase.
    Tap("I");
    v.transform().SetPosition(kFuelPad + glm::vec3(0, 0, 40));
    Step(0.5f);
    Tap("G");
    EXPECT_EQ(Level::GetMoney(), money) << "not away from the pad";
}

TEST_F(FuelPointTest, ARefillNeedsMoreThanAThousandAndClosesFiveSecondsLater) {
    Vehicle& v = current();
    v.current_fuel_left = 10.0f;
    StopOnThePad(v);
    // Exactly 1000 is still refused although it would cover the price; 1001 is accepted and leaves
    // 1.
    Level::SetMoney(1000);
    main().Refill();
    EXPECT_FALSE(main().fuelPoint.refilling);
    EXPECT_EQ(Level::GetMoney(), 1000);
    EXPECT_TRUE(PluginsBridge::NoticesShown().empty()) << "refused silently";

    Level::SetMoney(1001);
    main().Refill();
    EXPECT_TRUE(main().fuelPoint.refilling);
    EXPECT_EQ(Level::GetMoney(), 1);
    EXPECT_EQ(v.current_fuel_left, v.settings.fuel_tank_capacity);
    EXPECT_TRUE(main().fuelPoint.fuel_refill_audio->isPlaying());
    EXPECT_TRUE(main().fuelPoint.Panel_Fuel_Wait->isShown());
    // Paying does not save the world yet; that comes when the refill closes, where the same value
    // reads 1.
    EXPECT_EQ(Level::GetSavedOnce(), 0);

    // 4.9 s and then 0.2 s more put the two checks on either side of the five seconds.
    Step(4.9f);
    EXPECT_TRUE(main().fuelPoint.refilling);
    Step(0.2f);
    EXPECT_FALSE(main().fuelPoint.refilling);
    EXPECT_FALSE(main().fuelPoint.Panel_Fuel_Wait->isShown());
    EXPECT_FALSE(main().fuelPoint.fuel_refill_audio->isPlaying());
    EXPECT_EQ(Level::GetSavedOnce(), 1) << "the world was saved";
    EXPECT_TRUE(main().show_fullad);
}

TEST_F(FuelPointTest, StoppingTheEngineAtTheFuelPointBringsTheRefillOffer) {
    ASSERT_TRUE(current().engine_on);
    // Called directly, without the pad, this records point 1 and asks for the engine to be
    // stopped.
    main().PointFuel();
    EXPECT_EQ(main().fuelPoint.current_point_id, 1);
    EXPECT_TRUE(main().fuelPoint.Panel_Fuel_0->isShown());
    EXPECT_FALSE(main().fuelPoint.Panel_Fuel_1->isShown());

    main().StartStopEngine(false);
    // One frame is enough for the stopped engine to be noticed, which clears the point id and
    // swaps the panels.
    Frame();
    EXPECT_EQ(main().fuelPoint.current_point_id, 0);
    EXPECT_TRUE(main().fuelPoint.Panel_Fuel_1->isShown());
    // The first panel may still be on its way out after a single frame, so hiding counts as well
    // as hidden.
    EXPECT_TRUE(main().fuelPoint.Panel_Fuel_0->isHiding() || !main().fuelPoint.Panel_Fuel_0->isShown());
}

}  // namespace
}  // namespace furrow::testing
