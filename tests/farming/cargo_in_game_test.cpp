// The harvest turns into money in the real gameplay scene, as a new player does it: the grain
// trailer hitched by key, driven alongside the full combine into its unload zone, then into
// the first sale point; and what the state dump tells of the places and the cargo.
#include <string>

#include "frontend/point_panels.h"
#include "gameplay/gameplay_tester_hooks.h"
#include "gameplay/map.h"
#include "platform/app/dump_value.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "support/gameplay_test.h"
#include "vehicles/point.h"

namespace furrow::testing {
namespace {

// The player's hands at the places: hitching, creeping in, teleporting as the testers do.
class CargoPlay : public GameplayTest {
protected:
    Trailer& Machine(int trailer_id) {
        for (const Ref<Trailer>& m : main().machineries) {
            if (m && m->trailer_id == trailer_id) return *m;
        }
        throw std::runtime_error("no machine " + std::to_string(trailer_id));
    }
    Vehicle& Combine() {
        for (const Ref<Vehicle>& v : main().vehicles) {
            if (v && v->isCombine()) return *v;
        }
        throw std::runtime_error("no combine");
    }
    void Teleport(const glm::vec3& at, float yaw) {
        const std::string refused = main().GetComponent<GameplayTesterHooks>()->Teleport(at.x, at.z, yaw);
        ASSERT_TRUE(refused.empty()) << refused;
        Step(1.0f);
    }
    // The driven tractor put down with its hitch a metre ahead of the machine's, facing the
    // way the machine does, and hitched to it with T, as a player does.
    void HitchTo(const Trailer& trailer) {
        const float hitchBehind = -current().vehicle_attach->transform().localPosition().z;
        Teleport(trailer.HitchEyePosition() + trailer.transform().forward() * (1.0f + hitchBehind),
                 trailer.transform().eulerAngles().y);
        Tap("T");
        Step(0.5f);
    }
    // Drives ahead slowly until the condition holds (or 20 s pass), then brakes to a stop.
    template <class Until> void CreepUntil(Until until) {
        for (int frame = 0; frame < 60 * 20 && !until(); ++frame) {
            Input::FeedKey("W", current().SpeedKmh() < 6.0f);
            Frame();
        }
        Input::FeedKey("W", false);
        Input::FeedKey("S", true);
        Step(1.5f);
        Input::FeedKey("S", false);
    }
    // The place's zone by its tag (the first of them).
    glm::vec3 ZoneOf(const std::string& tag) {
        const GameObject* zone = World::Current()->FindWithTag(tag);
        if (!zone) throw std::runtime_error("no zone " + tag);
        return zone->transform().position();
    }
    // The driven vehicle put down 20 m short of a place, heading into it from the south (or
    // the north: the hay barn opens to the road there).
    void Approach(const std::string& tag) {
        const glm::vec3 at = ZoneOf(tag);
        const bool fromNorth = tag == "point_hay";
        Teleport(glm::vec3(at.x, 0.0f, at.z + (fromNorth ? 20.0f : -20.0f)), fromNorth ? 180.0f : 0.0f);
    }
    std::string Dump(const char* key) {
        DumpValue game = DumpValue::Object();
        main().WriteState(game);
        std::string json = game.Get(key)->ToJson(0);
        std::erase_if(json, [](char c) { return c == ' ' || c == '\n'; });
        return json;
    }
};

class CargoInGame : public CargoPlay {
protected:
    void SetUp() override {
        CargoPlay::SetUp();
        EnterAndWaitForGo();
        Step(0.7f);
    }
};

// The same on a store in a file, kept across restarts of the game.
class CargoSaved : public CargoPlay {
protected:
    void SetUp() override {
        CargoPlay::SetUp();
        UseStoreFile(dir_.path() / "furrow.db");
        EnterAndWaitForGo();
        Step(0.7f);
    }
    // The logs or bales that show on the trailer.
    static int Shown(const Ref<GameObject>& load) {
        if (!load || !load->activeInHierarchy()) return 0;
        int parts = 0;
        for (const MeshRenderer* r : load->GetComponentsInChildren<MeshRenderer>()) parts += r->isActiveAndEnabled();
        return parts;
    }
    TempDir dir_;
};

TEST_F(CargoInGame, AFullCombinesGrainIsCarriedToTheFirstSalePointAndSold) {
    Vehicle& combine = Combine();
    combine.combine_harvest_progress = combine.settings.combine_capacity;
    Trailer& trailer = Machine(13);
    HitchTo(trailer);
    ASSERT_EQ(current().trailer.get(), &trailer);
    const GameObject& zone = *combine.grainTank.combine_unload_point;
    ASSERT_TRUE(zone.activeInHierarchy()) << "the unload zone is there for a tractor with a grain trailer";

    // Beside the combine, heading the way it faces, the trailer 12 m short of the zone.
    const glm::vec3 ahead = combine.transform().forward();
    const glm::vec3 tractorToTrailer = trailer.transform().position() - current().transform().position();
    Teleport(zone.transform().position() - ahead * 12.0f - tractorToTrailer, combine.transform().eulerAngles().y);
    CreepUntil([&] { return trailer.cargo.unload_from_combine; });
    ASSERT_TRUE(trailer.cargo.unload_from_combine) << "the trailer drove into the unload zone";
    EXPECT_EQ(combine.grainTank.animator_unload_combine->currentState(), "unload") << "the pipe swings out";
    EXPECT_NE(Dump("machineries").find("\"unloading\":true"), std::string::npos);
    Step(2.0f);
    // The swung-out pipe pours over the middle of the zone, where the trailer stands.
    const glm::vec3 spout = zone.transform().InverseTransformPoint(combine.grainTank.unload_particles->transform().position());
    EXPECT_LT(std::abs(spout.x), 1.0f);
    EXPECT_LT(std::abs(spout.z), 1.5f);
    EXPECT_TRUE(combine.grainTank.unload_particles->isPlaying()) << "the grain flows";
    Step(4.0f);
    EXPECT_FLOAT_EQ(trailer.percent_loaded, 40.0f);
    EXPECT_FLOAT_EQ(combine.combine_harvest_progress, 0.0f);
    EXPECT_EQ(Level::GetProgressTrailer(trailer.trailer_id), 40) << "what came on board is kept at once, a crash loses none of it";
    EXPECT_EQ(combine.grainTank.animator_unload_combine->currentState(), "return");
    EXPECT_NEAR(main().display.progress_work->fill, 0.4f, 1e-3f) << "the load on the work gauge";

    const int money = Level::GetMoney();
    const Transform& sale = *main().map->sellpoints.at(0);
    Teleport(sale.position() - glm::vec3(0, 0, 24), 0.0f);
    CreepUntil([&] { return trailer.cargo.unload_harvest; });
    ASSERT_TRUE(trailer.cargo.unload_harvest) << "the trailer drove into the sale point";
    EXPECT_EQ(trailer.animator->currentState(), "unload") << "the bed tips";
    Step(6.0f);
    EXPECT_FLOAT_EQ(trailer.percent_loaded, 0.0f);
    EXPECT_EQ(Level::GetMoney(), money + 2000);
    EXPECT_EQ(Level::GetProgressTrailer(13), 0) << "saved with the money";
    EXPECT_TRUE(main().pointPanels->IsShown(PointPanel::JobDone));
    EXPECT_EQ(trailer.animator->currentState(), "return");
    EXPECT_NE(Dump("machineries").find("\"percent_loaded\":0,\"wood_loaded\":false,\"unloading\":false,\"selling\":false"),
              std::string::npos);
}

// Logs at the wood point, sold at the sawmill for 5,000; hay at the hay barn, sold there too;
// the places' markers hide while the tractor is there; the pond splashes.
TEST_F(CargoInGame, WoodAndHayAreSoldAtTheSawmillAndThePondSplashes) {
    Trailer& trailer = Machine(13);
    HitchTo(trailer);
    ASSERT_EQ(current().trailer.get(), &trailer);
    PointPanels& panels = *main().pointPanels;

    for (const char* loading : {"point_wood", "point_hay"}) {
        SCOPED_TRACE(loading);
        Approach(loading);
        CreepUntil([&] { return trailer.cargo.wood_loaded; });
        ASSERT_TRUE(trailer.cargo.wood_loaded);
        EXPECT_TRUE(panels.IsShown(PointPanel::WoodHays));
        EXPECT_FALSE(current().current_point->shown()) << "the marker hides while the tractor is there";
        const int money = Level::GetMoney();
        Approach("point_sell_wood");
        CreepUntil([&] { return !trailer.cargo.wood_loaded; });
        EXPECT_FALSE(trailer.cargo.wood_loaded);
        EXPECT_EQ(Level::GetMoney(), money + 5000);
        EXPECT_TRUE(panels.IsShown(PointPanel::JobDoneWoodHays));
        EXPECT_FALSE(trailer.cargo.Logs->activeSelf() || trailer.cargo.Hays->activeSelf());
    }

    Approach("Water");
    CreepUntil([&] { return current().inWater; });
    ASSERT_TRUE(current().inWater);
    EXPECT_TRUE(main().sound_watersplash->isPlaying());
    EXPECT_NE(Dump("vehicles").find("\"in_water\":true"), std::string::npos);
}

// What a player loaded is on the trailer when they come back: logs, hay or grain, the same
// amount and the same logs or bales to be seen, after the physics has run a while. A save
// from before wood and hay were kept comes back with the trailer empty of them.
TEST_F(CargoSaved, ALoadOfLogsHayOrGrainIsStillOnTheTrailerAfterARestart) {
    struct Case {
        const char* what;
        const char* point;  // where it is loaded; none: grain, put on board as a combine would
        bool hay;
    };
    for (const Case& c : {Case{"logs", "point_wood", false}, Case{"hay", "point_hay", true}, Case{"grain", nullptr, false}}) {
        SCOPED_TRACE(c.what);
        Trailer* trailer = &Machine(13);
        if (current().trailer.get() != trailer) HitchTo(*trailer);  // after a restart it still is
        ASSERT_EQ(current().trailer.get(), trailer);
        if (c.point) {
            Approach(c.point);
            CreepUntil([&] { return trailer->cargo.wood_loaded; });
            ASSERT_TRUE(trailer->cargo.wood_loaded);
        } else {
            trailer->percent_loaded = 37.0f;
        }
        const int logs = Shown(trailer->cargo.Logs), bales = Shown(trailer->cargo.Hays);
        EXPECT_EQ(logs > 0, c.point && !c.hay);
        EXPECT_EQ(bales > 0, c.point && c.hay);
        main().Pause(true);
        Restart();

        EnterAndWaitForGo();
        Step(2.0f);
        trailer = &Machine(13);
        EXPECT_EQ(trailer->cargo.wood_loaded, c.point != nullptr);
        EXPECT_EQ(trailer->cargo.hay_loaded, c.hay);
        EXPECT_EQ(trailer->percent_loaded, c.point ? 0.0f : 37.0f);
        EXPECT_EQ(Shown(trailer->cargo.Logs), logs);
        EXPECT_EQ(Shown(trailer->cargo.Hays), bales);
        EXPECT_NE(Dump("machineries").find(std::string("\"wood_loaded\":") + (c.point ? "true" : "false")), std::string::npos);

        // Empty again for the next kind: sold at the sawmill, or the grain taken off.
        if (c.point) {
            Approach("point_sell_wood");
            CreepUntil([&] { return !trailer->cargo.wood_loaded; });
        }
        trailer->percent_loaded = 0.0f;
    }

    // A save of an older game knows nothing of wood: the key is missing.
    Trailer& trailer = Machine(13);
    Approach("point_wood");
    CreepUntil([&] { return trailer.cargo.wood_loaded; });
    main().Pause(true);
    store_->DeleteKey("trailerwood13");
    Restart();
    EnterAndWaitForGo();
    Step(1.0f);
    EXPECT_FALSE(Machine(13).cargo.wood_loaded);
    EXPECT_EQ(Shown(Machine(13).cargo.Logs), 0);
}

// The state dump lists the sale points in order and every place by its tag.
TEST_F(CargoInGame, TheStateDumpListsTheSalePointsAndThePlaces) {
    const std::string sellpoints = Dump("sellpoints");
    EXPECT_EQ(sellpoints.rfind("[[110,0,60],", 0), 0u) << sellpoints << ": the first near the farm";
    const std::string points = Dump("points");
    for (const char* tag : {"point_gas", "point_animals", "point_wood", "point_hay", "point_sell", "point_sell_wood", "Water"}) {
        EXPECT_NE(points.find(std::string("\"tag\":\"") + tag + "\""), std::string::npos) << tag;
    }
    EXPECT_NE(Dump("vehicles").find("\"in_water\":false"), std::string::npos);
}

}  // namespace
}  // namespace furrow::testing
