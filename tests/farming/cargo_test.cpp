// Cargo trailers: the transfer from a combine's tank, the sale of the harvest, wood and hay
// loaded at their points and sold at the sawmill, the places' markers, and what a vehicle
// does when it crashes.
#include <string>
#include <vector>

#include "farming/implement_fixture.h"
#include "platform/physics/collision.h"
#include "platform/render/animator.h"
#include "platform/services/achievements.h"
#include "farming/hanging.h"
#include "vehicles/point.h"
#include "vehicles/strike_target.h"

namespace furrow::testing {
namespace {

class CargoTest : public ImplementWorld {
protected:
    // A place as the world has them: the zone with its tag under the place's object, which
    // carries the marker.
    struct Place {
        Collider* zone;
        Point* point;
        bool markerShown() const { return point->shown(); }
    };
    Place MakePlace(const std::string& tag, glm::vec3 at = glm::vec3(500, 0, 500)) {
        GameObject* root = world_->CreateGameObject("Place");
        root->transform().SetPosition(at);
        GameObject* marker = world_->CreateGameObject("Marker", &root->transform());
        auto* point = root->AddComponent<Point>();
        point->to_hide = marker;
        GameObject* volume = world_->CreateGameObject("Volume", &root->transform());
        volume->SetTag(tag);
        auto* box = volume->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = glm::vec3(12, 4, 12);
        return Place{box, point};
    }
    static Collider& UnloadZone(Vehicle& combine) {
        return *combine.grainTank.combine_unload_point->GetComponent<Collider>();
    }
    static std::string PipeState(Vehicle& combine) { return combine.grainTank.animator_unload_combine->currentState(); }
};

// Five tank units make a load unit each tick, until the trailer is full or the tank empty;
// a new player's tutorial moves on only when the trailer fills.
TEST_F(CargoTest, TheCombineFillsTheTrailerUntilItIsFullOrTheTankIsEmpty) {
    struct Case {
        const char* what;
        float tank, load;
        bool starts;
        float loadAfter, tankAfter;
        int tutorialAfter;
    };
    const std::vector<Case> cases = {
        {"a tank of 3 gives one unit and ends empty", 3, 0, true, 1, 0, 10},
        {"a trailer one short of full takes one more", 200, 99, true, 100, 195, 11},
        {"a full tank gives 40 units", 200, 0, true, 40, 0, 10},
        {"a full trailer takes nothing", 200, 100, false, 100, 200, 10},
        {"an empty tank gives nothing", 0, 10, false, 10, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWorld();
        Level::SetTutorial(10);
        Vehicle& combine = SpawnVehicle("combina0", glm::vec3(-60, 0, 0));
        Trailer& trailer = SpawnMachine("remorca0", glm::vec3(60, 0, 0));
        Frames(2);
        combine.combine_harvest_progress = c.tank;
        trailer.percent_loaded = c.load;
        trailer.OnTriggerEnter(UnloadZone(combine));
        EXPECT_EQ(trailer.cargo.unload_from_combine, c.starts);
        EXPECT_EQ(PipeState(combine), c.starts ? "unload" : "idle");
        Seconds(6.0f);
        EXPECT_FLOAT_EQ(trailer.percent_loaded, c.loadAfter);
        EXPECT_FLOAT_EQ(combine.combine_harvest_progress, c.tankAfter);
        EXPECT_FALSE(trailer.cargo.unload_from_combine);
        EXPECT_TRUE(!c.starts || !trailer.cargo.combine) << "the combine is let go";
        EXPECT_EQ(PipeState(combine), c.starts ? "return" : "idle");
        EXPECT_EQ(Level::GetTutorial(), c.tutorialAfter);
        EXPECT_EQ(trailer.cargo.pamant_bena->activeSelf(), c.loadAfter > 0.0f) << "the grain in the bed";
    }
}

// The transfer goes on when the trailer leaves the zone, a unit every tick of more than 0.1 s,
// and the grain in the bed rises to the level of what is on board.
TEST_F(CargoTest, TheTransferGoesOnOutsideTheZoneAndTheGrainRisesToItsLevel) {
    Vehicle& combine = SpawnVehicle("combina0", glm::vec3(-60, 0, 0));
    Trailer& trailer = SpawnMachine("remorca0", glm::vec3(60, 0, 0));
    Seconds(0.5f);
    combine.combine_harvest_progress = 200;
    trailer.OnTriggerEnter(UnloadZone(combine));
    trailer.OnTriggerExit(UnloadZone(combine));
    Seconds(1.0f);
    // At 60 frames a second a tick comes every sixth or seventh frame.
    EXPECT_NEAR(trailer.percent_loaded, 9.0f, 1.0f);
    Seconds(5.0f);
    ASSERT_FLOAT_EQ(trailer.percent_loaded, 40.0f);
    const float level = -trailer.cargo.height_multiplier * 0.4f;
    EXPECT_NEAR(trailer.cargo.pamant_bena->transform().localPosition().z, level, 0.01f);
    EXPECT_FALSE(trailer.cargo.move_load) << "settled";
}

// One unit sells in one tick for 50: the bed comes back down, the world is saved, the route
// goes, and a new player's tutorial ends with its achievement.
TEST_F(CargoTest, SellingOneUnitTakesOneTickAndEndsTheSale) {
    Vehicle& tractor = SpawnVehicle("tractor0");
    Trailer& trailer = HitchBehind(tractor, "remorca0");
    const Place sale = MakePlace("point_sell");
    trailer.percent_loaded = 1;
    Level::SetTutorial(11);
    const int money = Level::GetMoney();
    Seconds(0.5f);

    trailer.OnTriggerEnter(*sale.zone);
    EXPECT_FALSE(sale.markerShown());
    EXPECT_TRUE(trailer.cargo.unload_harvest);
    EXPECT_EQ(trailer.animator->currentState(), "unload") << "the bed tips";
    Frames(1);
    EXPECT_FLOAT_EQ(trailer.percent_loaded, 0.0f);
    EXPECT_EQ(Level::GetMoney(), money + 50);
    EXPECT_FALSE(trailer.cargo.unload_harvest);
    EXPECT_EQ(trailer.animator->currentState(), "return");
    EXPECT_FALSE(trailer.cargo.pamant_bena->activeSelf());
    EXPECT_EQ(host_->saves, 2) << "saved with the money, and again after the tutorial";
    EXPECT_EQ(Level::GetTutorial(), 12);
    EXPECT_TRUE(Achievements::IsUnlocked("Tq8vXe2LwPz0NbA1QA"));

    trailer.OnTriggerExit(*sale.zone);
    Seconds(1.0f);
    EXPECT_FALSE(sale.markerShown()) << "not at once";
    Seconds(2.5f);
    EXPECT_TRUE(sale.markerShown()) << "3 s after leaving";
}

// A sale started in the zone goes on outside it, waits while the trailer stands unhitched and
// goes on when it is hitched again.
TEST_F(CargoTest, ASaleWaitsWhileTheTrailerIsUnhitched) {
    Vehicle& tractor = SpawnVehicle("tractor0");
    Trailer& trailer = HitchBehind(tractor, "remorca0");
    const Place sale = MakePlace("point_sell");
    trailer.percent_loaded = 30;
    const int money = Level::GetMoney();
    Seconds(0.5f);
    trailer.OnTriggerEnter(*sale.zone);
    trailer.OnTriggerExit(*sale.zone);
    Seconds(1.0f);
    const float left = trailer.percent_loaded;
    EXPECT_NEAR(left, 21.0f, 1.0f);
    EXPECT_EQ(Level::GetMoney(), money + 50 * static_cast<int>(30 - left));
    tractor.Detach();
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(trailer.percent_loaded, left);
    trailer.Attach(tractor);
    Seconds(4.0f);
    EXPECT_FLOAT_EQ(trailer.percent_loaded, 0.0f);
    EXPECT_EQ(Level::GetMoney(), money + 1500);
    EXPECT_EQ(host_->saves, 2);
}

// The flat truck trailer carries logs only: it takes no grain and sells none, but its logs
// sell at the sawmill for 5,000. A trailer with wood on board takes no grain either.
TEST_F(CargoTest, TheFlatTrailerIgnoresGrainButSellsWood) {
    Vehicle& combine = SpawnVehicle("combina0", glm::vec3(-60, 0, 0));
    Trailer& flat = SpawnMachine("trailer0", glm::vec3(60, 0, 0));
    const Place sale = MakePlace("point_sell"), sawmill = MakePlace("point_sell_wood", glm::vec3(-500, 0, 500));
    Frames(2);
    combine.combine_harvest_progress = 200;
    flat.OnTriggerEnter(UnloadZone(combine));
    EXPECT_FALSE(flat.cargo.unload_from_combine);
    flat.percent_loaded = 5;
    flat.OnTriggerEnter(*sale.zone);
    EXPECT_FALSE(flat.cargo.unload_harvest);
    EXPECT_TRUE(sale.markerShown());
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(combine.combine_harvest_progress, 200.0f);

    flat.LoadWood(false);
    EXPECT_TRUE(flat.cargo.Logs->activeSelf());
    const int money = Level::GetMoney();
    flat.OnTriggerEnter(*sawmill.zone);
    EXPECT_FALSE(sawmill.markerShown());
    EXPECT_EQ(Level::GetMoney(), money + 5000);
    EXPECT_FALSE(flat.cargo.wood_loaded);
    EXPECT_FALSE(flat.cargo.Logs->activeSelf());

    Trailer& grain = SpawnMachine("remorca0", glm::vec3(80, 0, 0));
    Frames(1);
    grain.LoadWood(true);
    grain.OnTriggerEnter(UnloadZone(combine));
    EXPECT_FALSE(grain.cargo.unload_from_combine) << "wood first";
}

// Which trailer gets logs at a wood point and hay at a hay point, by its id and its load.
TEST_F(CargoTest, WoodAndHayGoOnTheTrailersThatCarryThem) {
    struct Case {
        const char* vehicle;
        const char* machine;
        float load;
        const char* tag;
        bool loaded;
    };
    const std::vector<Case> cases = {
        {"tractor0", "remorca0", 50, "point_wood", true},  {"tractor0", "remorca1", 0, "point_hay", true},
        {"tractor0", "remorca1", 30, "point_hay", true},   {"truck0", "trailer1", 20, "point_wood", true},
        {"truck0", "trailer1", 0, "point_hay", true},      {"truck0", "trailer1", 1, "point_hay", false},
        {"truck0", "trailer0", 0, "point_wood", true},     {"truck0", "trailer0", 1, "point_wood", false},
        {"truck0", "trailer0", 0, "point_hay", false},     {"tractor0", "plug0", 0, "point_wood", false},
        {"tractor0", "remorca2", 0, "point_hay", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.machine) + " with " + std::to_string(c.load) + " at " + c.tag);
        FreshWorld();
        Vehicle& v = SpawnVehicle(c.vehicle);
        Trailer& t = HitchBehind(v, c.machine);
        t.percent_loaded = c.load;
        const Place place = MakePlace(c.tag);
        v.OnTriggerEnter(*place.zone);
        EXPECT_FALSE(place.markerShown());
        EXPECT_EQ(t.cargo.wood_loaded, c.loaded);
        const bool hay = std::string(c.tag) == "point_hay";
        if (GameObject* shown = (hay ? t.cargo.Hays : t.cargo.Logs).get()) {
            EXPECT_EQ(shown->activeSelf(), c.loaded);
        }
        EXPECT_EQ(Achievements::IsUnlocked("Tq8vXe2LwPz0NbA1QE"), c.loaded && !hay && v.veh_id == 22);
    }
}

// The vehicle's marker hides while it is at a place, and comes back 3 s after it has left;
// its other colliders going in and out meanwhile change nothing.
TEST_F(CargoTest, AMarkerComesBackThreeSecondsAfterTheVehicleLeaves) {
    Vehicle& v = SpawnVehicle("tractor0");
    const Place wood = MakePlace("point_wood");
    Frames(1);
    v.OnTriggerEnter(*wood.zone);
    v.OnTriggerEnter(*wood.zone);
    EXPECT_FALSE(wood.markerShown());
    v.OnTriggerExit(*wood.zone);
    Seconds(4.0f);
    EXPECT_FALSE(wood.markerShown()) << "one collider is still inside";
    v.OnTriggerExit(*wood.zone);
    Seconds(2.9f);
    EXPECT_FALSE(wood.markerShown());
    Seconds(0.2f);
    EXPECT_TRUE(wood.markerShown());
}

// A crash lets go of cruise control and shakes the driven vehicle's view, at most once in
// 2 s however many points touch; layer 24 never does, layer 17 is not even a touch.
TEST_F(CargoTest, ACrashShakesTheViewAtMostOnceInTwoSeconds) {
    struct CrashHost : TestHost {
        int shakes = 0;
        void CrashShake() override { ++shakes; }
    };
    host_->gameObject()->SetActive(false);
    auto* host = world_->CreateGameObject("CrashHost")->AddComponent<CrashHost>();
    Vehicle& v = SpawnVehicle("tractor0");
    host->driven = &v;
    v.main = host;
    Seconds(2.5f);
    auto crashInto = [&](int layer) {
        GameObject* wall = world_->CreateGameObject("Wall");
        wall->SetLayer(layer);
        Collision c;
        c.collider = wall->AddComponent<BoxCollider>();
        c.contacts.resize(3);
        v.aids.cruiseControl = true;
        v.OnCollisionEnter(c);
        return !v.aids.cruiseControl;
    };
    EXPECT_FALSE(crashInto(24));
    EXPECT_FALSE(crashInto(17));
    EXPECT_EQ(host->shakes, 0);
    EXPECT_TRUE(crashInto(0));
    EXPECT_EQ(host->shakes, 1) << "three points, one reaction";
    Seconds(1.5f);
    EXPECT_FALSE(crashInto(0));
    EXPECT_EQ(host->shakes, 1);
    Seconds(0.6f);
    EXPECT_TRUE(crashInto(11));
    EXPECT_EQ(host->shakes, 2);
}

// A walker struck on the walkers' layer falls: the pavement's walker itself, a crossing's
// through the crossing it belongs to; the same tags elsewhere, or other tags, are no walker.
TEST_F(CargoTest, AVehicleThatRunsIntoAWalkerMakesItFall) {
    struct Walker : StrikeTarget {
        int hits = 0;
        void Hit() override { ++hits; }
    };
    Vehicle& v = SpawnVehicle("tractor0");
    Frames(1);
    auto strike = [&](const char* tag, int layer, bool onCrossing) {
        GameObject* holder = world_->CreateGameObject("Walker");
        auto* walker = holder->AddComponent<Walker>();
        GameObject* struck = onCrossing ? world_->CreateGameObject("CrossingWalker", &holder->transform()) : holder;
        struck->SetTag(tag);
        struck->SetLayer(layer);
        Collision c;
        c.collider = struck->AddComponent<BoxCollider>();
        c.contacts.resize(1);
        v.OnCollisionEnter(c);
        return walker->hits;
    };
    EXPECT_EQ(strike("TrafficHuman", 11, false), 1);
    EXPECT_EQ(strike("HumanTrecere", 11, true), 1);
    EXPECT_EQ(strike("TrafficHuman", 0, false), 0);
    EXPECT_EQ(strike("Untagged", 11, false), 0);
}

// A hanging sign swings between half its angle either way, and the swing dies away.
TEST_F(CargoTest, AHangingSignSwingsWithinHalfItsAngleAndSettles) {
    GameObject* sign = world_->CreateGameObject("Sign");
    auto* hanging = sign->AddComponent<Hanging>();
    hanging->hang = true;
    hanging->hang_angle = 40.0f;
    float widest = 0.0f;
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        float roll = sign->transform().localEulerAngles().z;
        if (roll > 180.0f) roll -= 360.0f;
        widest = std::max(widest, std::abs(roll));
    }
    EXPECT_LE(widest, 20.01f);
    EXPECT_GT(widest, 15.0f);
    EXPECT_LT(hanging->hang_angle, 40.0f * 0.8f) << "after 10 s";
}

}  // namespace
}  // namespace furrow::testing
