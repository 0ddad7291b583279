// Driving onto the farm's fuel pad, stopping and refuelling, as a player does it.
#include "gameplay_fixture.h"
#include "platform/ui/panel.h"

namespace furrow::testing {
namespace {

class FuelPointTest : public GameplayWorld {
protected:
    // The pad by the fuel tank in map 0.
    static constexpr glm::vec3 kFuelPad{38.0f, 0.5f, -52.0f};
    void ParkOnThePad(Vehicle& v) {
        v.transform().SetPosition(kFuelPad);
        Step(0.5f);
    }
};

TEST_F(FuelPointTest, DrivingOntoThePadOffersFuelAndGRefills) {
    Vehicle& tractor = current();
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
    ParkOnThePad(combine);
    EXPECT_FALSE(main().fuelPoint.Panel_Fuel_0->isShown());
    EXPECT_FALSE(main().fuelPoint.Panel_Fuel_1->isShown());
}

}  // namespace
}  // namespace furrow::testing
