#include "bot/farm_bot.h"

#include <algorithm>
#include <cstdio>

#include "core/level.h"
#include "farming/farm.h"
#include "farming/trailer.h"
#include "frontend/fly_panel.h"
#include "gameplay/main_gameplay.h"
#include "platform/app/application.h"
#include "platform/app/state_dump.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "vehicles/towed_machine.h"
#include "vehicles/vehicle.h"

namespace furrow::testing {

namespace {
using Gear = FarmPilot::Gear;
using Aim = FarmPilot::Aim;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kYardKmh = 9.0f;
constexpr float kRoadKmh = 14.0f;
constexpr float kBackingKmh = 4.0f;
constexpr float kShortOfEye = 0.8f;  // m
// Between the trailer's tail and the combine's header before the tractor turns across its front.
constexpr float kClearance = 3.0f;  // m
// Field 0's ground inside its fence.
constexpr FarmBot::Area kField0{{-152.0f, -40.0f}, {-70.0f, 42.0f}};
// Where the tractor waits for the combine: in the gap between field 0 and field 1, south of
// the combine's turns, facing east.
constexpr glm::vec2 kField0Wait{-84.0f, -46.0f};
// From the wait (or from field 0) to the farmyard's west gate and south of the yard.
const std::vector<glm::vec2> kField0WayOut{{-62, -13}, {-50, -13}, {-45, -30}, {-30, -42}};

// From the sale point's pad round to the main road, south to the farm lane and through the
// yard's west gate and across field 0's corner to the wait.
std::vector<glm::vec2> FromSaleToField0(glm::vec2 at) {
    // Off the pad west onto the road north of the tree on its verge at (100, 40), then south
    // in the road's southbound lane, clear of the traffic coming north.
    return {at, {at.x + 2, at.y - 6}, {104, 50}, {96, 47}, {88, 40}, {87.5f, 24}, {87, 10}, {84, 2}, {70, 1}, {58, -2},
            {45, -12}, {20, -35}, {-30, -42}, {-45, -30}, {-50, -13}, {-62, -13}, {-72, -22}, {-78, -36}, kField0Wait};
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& n : names) text += (text.empty() ? "" : ", ") + n;
    return "[" + text + "]";
}
}  // namespace

const std::vector<FarmBot::Stage>& FarmBot::Stages() {
    static const std::vector<Stage> stages = {
        {"Welcome", &FarmBot::Welcome},
        {"HitchPlough", &FarmBot::HitchPlough},
        {"PloughField0", &FarmBot::PloughField0},
        {"HitchSeeder", &FarmBot::HitchSeeder},
        {"SowWheat", &FarmBot::SowWheat},
        {"SwitchToCombine", &FarmBot::SwitchToCombine},
        {"HitchHeader", &FarmBot::HitchHeader},
        {"HarvestUntilTankFull", &FarmBot::HarvestUntilTankFull},
        {"HitchTrailer", &FarmBot::HitchTrailer},
        {"UnloadFirstTank", &FarmBot::UnloadFirstTank},
        {"FillTheTrailer", &FarmBot::FillTheTrailer},
        {"SellTheGrain", &FarmBot::SellTheGrain},
        {"HarvestField0", &FarmBot::HarvestField0},
        {"FinishField0", &FarmBot::HarvestAllOfField0},
    };
    return stages;
}

const std::vector<std::string>& FarmBot::StageNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const Stage& s : Stages()) all.push_back(s.name);
        return all;
    }();
    return names;
}

FarmBot::FarmBot(Options options)
    : options_(std::move(options)),
      pilot_(
          [this] {
              app_->world().Step(kDt);
              if (options_.afterFrame) options_.afterFrame(++frame_);
          },
          [this] { return game().CurrentVehicle(); }) {}

FarmBot::~FarmBot() = default;

double FarmBot::gameSeconds() const { return Time::time; }
size_t FarmBot::objectCount() const { return app_->world().objectCount(); }
size_t FarmBot::componentCount() const { return app_->world().componentCount(); }

std::vector<StageResult> FarmBot::Run() {
    std::vector<StageResult> results;
    try {
        Start();
    } catch (const BotFailure& e) {
        results.push_back({"Start", false, pilot_.frames(), e.what()});
        return results;
    }
    for (const Stage& stage : Stages()) {
        if (stage.play == &FarmBot::HarvestAllOfField0 && !options_.fullSecondHarvest) continue;
        StageResult result{stage.name, true, 0, ""};
        try {
            (this->*stage.play)();
        } catch (const BotFailure& e) {
            result.passed = false;
            result.seen = e.what();
        }
        result.frame = pilot_.frames();
        Picture(stage.name);
        results.push_back(result);
        if (!result.passed) break;
    }
    return results;
}

std::string FarmBot::Dump() const { return StateDump::Build(app_->world()).ToJson(); }

// A new game, entered as a player does from a fresh data folder, until play has begun and
// the welcome shows.
void FarmBot::Start() {
    std::filesystem::remove_all(options_.dataDir);
    CommandLine line;
    line.headless = !options_.windowed;
    line.dataDir = options_.dataDir.string();
    line.scene = "Gameplay";
    line.seed = options_.seed;
    line.dt = kDt;
    app_ = std::make_unique<Application>(line);
    if (!app_->Start()) throw BotFailure("the game did not start");
    pilot_.WaitFor([&] { return MainGameplay::Find() && game().go; }, 20.0f, "play to begin");
    pilot_.Seconds(1.0f);
}

// ---------------------------------------------------------------- the stages

void FarmBot::Welcome() {
    ExpectTutorial(1);
    ExpectHint(0);
    Expect(Level::GetMoney() == 5000, "5,000 money at the start", std::to_string(Level::GetMoney()));
    CloseHint();
}

// The tractor backs onto the line behind the plough's hitch eye and up to it.
void FarmBot::HitchPlough() {
    const glm::vec2 eye = HitchEye(7);
    const glm::vec2 start = pilot_.Position(Aim::Body);
    pilot_.Drive({{start, start + glm::vec2(0, 8), {eye.x, 26}, {eye.x, 34}}, Gear::Forward, kYardKmh}, "to the plough's line");
    Hitch(7);
    ExpectTutorial(2);
    ExpectHint(1);
    CloseHint();
}

// Out through the west gate into field 0, then the work key and auto drive.
void FarmBot::PloughField0() {
    const glm::vec2 at = pilot_.Position(Aim::Body);
    pilot_.Drive({{at, at + glm::vec2(0, 6), {-14, 4}, {-36, 3}, {-46, -4}, {-50, -13}, {-62, -13}, {-84, -13}},
                  Gear::Forward, kYardKmh, Aim::Body, 90.0f},
                 "through the west gate to field 0");
    pilot_.WaitFor([&] { return pilot_.vehicle().current_farm.get() == &Field(0); }, 5.0f, "field 0 under the tractor");
    ExpectTutorial(3);
    ExpectHint(2);
    CloseHint();
    FieldWork(0, 1, 15.0f);
    ExpectTutorial(4);
    ExpectHint(3);
    CloseHint();
}

// Back to the yard with the plough, which stays by the tractor's old place, and up to the
// seeder.
void FarmBot::HitchSeeder() {
    const glm::vec2 at = pilot_.Position(Aim::Body);
    pilot_.Drive({{at, {-90, -13}, {-60, -13}, {-46, -12}, {-40, -2}, {-30, 2}, {-14, 3}}, Gear::Forward, kRoadKmh,
                  Aim::Body, 120.0f},
                 "back to the yard with the plough");
    pilot_.Tap("Backspace");
    pilot_.Seconds(0.5f);
    Expect(!pilot_.vehicle().trailer, "the plough let go", "still hitched");
    const glm::vec2 from = pilot_.Position(Aim::Body);
    const glm::vec2 eye = HitchEye(10);
    pilot_.Drive({{from, {10, 3}, {20, 9}, {eye.x, 20}, {eye.x, 32}}, Gear::Forward, kYardKmh, Aim::Body, 60.0f},
                 "onto the seeder's line");
    Hitch(10);
    ExpectTutorial(5);
    ExpectHint(4);
    CloseHint();
}

void FarmBot::SowWheat() {
    const glm::vec2 at = pilot_.Position(Aim::Body);
    pilot_.Drive({{at, at + glm::vec2(0, 6), {18, -2.5f}, {-36, -2.5f}, {-46, -6}, {-50, -13}, {-62, -13}, {-84, -13}},
                  Gear::Forward, kYardKmh, Aim::Body, 120.0f},
                 "through the west gate to field 0");
    pilot_.WaitFor([&] { return pilot_.vehicle().current_farm.get() == &Field(0); }, 5.0f, "field 0 under the tractor");
    pilot_.WaitFor([&] { return PanelShown("Panel_SeedType"); }, 3.0f, "the crop question");
    pilot_.Tap("1");
    pilot_.Seconds(0.5f);
    Expect(Field(0).SeedType() == 0, "wheat chosen for field 0", "seed type " + std::to_string(Field(0).SeedType()));
    FieldWork(0, 2, 15.0f);
    ExpectTutorial(6);
    ExpectHint(5);
    CloseHint();
}

void FarmBot::SwitchToCombine() {
    pilot_.Tap("Tab");
    pilot_.Seconds(0.5f);
    Expect(pilot_.vehicle().isCombine(), "the combine driven", pilot_.Where());
    ExpectTutorial(7);
    ExpectHint(6);
    CloseHint();
}

// The combine backs out of its place, goes round south of the parked machines and drives its
// front into the header's hitch eye.
void FarmBot::HitchHeader() {
    const glm::vec2 at = pilot_.Position(Aim::Body);
    pilot_.Drive({{at, at + glm::vec2(0, -16)}, Gear::Reverse, kBackingKmh + 2.0f, Aim::Body, 40.0f}, "out of its place");
    const glm::vec2 eye = HitchEye(20);
    const glm::vec2 from = pilot_.Position(Aim::Body);
    pilot_.Drive({{from, from + glm::vec2(0, 4), {from.x + 10, -20}, {eye.x - 10, -20}, {eye.x, -10}, {eye.x, eye.y - 8}},
                  Gear::Forward, kYardKmh, Aim::Body, 90.0f},
                 "onto the header's line");
    pilot_.Drive({{pilot_.Position(Aim::Hitch), {eye.x, eye.y - 8}, {eye.x, eye.y - kShortOfEye}}, Gear::Forward, kBackingKmh, Aim::Hitch, 40.0f},
                 "up to the header's hitch eye");
    pilot_.WaitFor([&] { return game().hitchAssist.inReach.get() != nullptr; }, 2.0f, "the hitch hint for header 20");
    pilot_.Tap("T");
    pilot_.Seconds(1.0f);
    ExpectHitched(20);
    ExpectTutorial(8);
    ExpectHint(7);
    CloseHint();
}

void FarmBot::HarvestUntilTankFull() {
    const glm::vec2 at = pilot_.Position(Aim::Body);
    pilot_.Drive({{at, at + glm::vec2(0, 6), {22, 20}, {-30, 18}, {-45, 8}, {-45, -40}, {-50, -62}, {-58, -68}, {-84, -68}},
                  Gear::Forward, kYardKmh, Aim::Body, 150.0f},
                 "through the south-west gate to field 1");
    pilot_.WaitFor([&] { return pilot_.vehicle().current_farm.get() == &Field(1); }, 5.0f, "field 1 under the combine");
    HarvestOn(1);
    ExpectTutorial(9);
    ExpectHint(8);
    CloseHint();
}

// Back on the tractor: the seeder taken to the yard and left there, the tractor backs up to the
// grain trailer.
void FarmBot::HitchTrailer() {
    pilot_.Tap("Tab");
    pilot_.Seconds(0.5f);
    Expect(pilot_.vehicle().isTractor(), "the tractor driven", pilot_.Where());
    const glm::vec2 at = pilot_.Position(Aim::Body);
    pilot_.Drive({{at, {-90, -13}, {-60, -13}, {-46, -12}, {-40, -4}, {-30, -2.5f}, {-8, -2.5f}}, Gear::Forward, kRoadKmh,
                  Aim::Body, 120.0f},
                 "back to the yard with the seeder");
    pilot_.Tap("Backspace");
    pilot_.Seconds(0.5f);
    Expect(!pilot_.vehicle().trailer, "the seeder let go", "still hitched");
    const glm::vec2 from = pilot_.Position(Aim::Body);
    const glm::vec2 eye = HitchEye(13);
    pilot_.Drive({{from, {-2, -2}, {eye.x - 1, 12}, {eye.x, 24}, {eye.x, 36}}, Gear::Forward, kYardKmh, Aim::Body, 60.0f},
                 "onto the trailer's line");
    Hitch(13);
    ExpectTutorial(10);
    ExpectHint(9);
    CloseHint();
}

// The tractor takes the trailer out to the combine on field 1 and into its unload zone.
void FarmBot::UnloadFirstTank() {
    const glm::vec2 at = pilot_.Position(Aim::Body);
    pilot_.Drive({{at, {at.x, at.y + 8}, {-2, 16}, {-35, 16}, {-45, 8}, {-45, -40}, {-50, -62}, {-58, -68}, {-66, -68}},
                  Gear::Forward, kYardKmh, Aim::Body, 150.0f},
                 "with the trailer to field 1's gate");
    UnloadInto();
    Expect(GrainTrailer().percent_loaded == 40.0f, "a tank's 40 units in the trailer",
           std::to_string(GrainTrailer().percent_loaded));
    ExpectTutorial(10);
}

// Twice more: the combine harvests until its tank is full and the tractor fetches the grain.
// The transfer that fills the trailer moves the tutorial on.
void FarmBot::FillTheTrailer() {
    for (int round = 0; round < 2; ++round) {
        ParkBesideField1();
        SwitchTo(true);
        HarvestOn(1);
        SwitchTo(false);
        UnloadInto();
    }
    Expect(GrainTrailer().percent_loaded == 100.0f, "the trailer full (100 units)", std::to_string(GrainTrailer().percent_loaded));
    ExpectTutorial(11);
    ExpectHint(10);
    CloseHint();
}

// Out of the field, through the yard and down the farm lane to the main road, north to the
// first sale point and onto its pad.
void FarmBot::SellTheGrain() {
    ParkBesideField1();
    const int money = Level::GetMoney();
    const glm::vec2 at = pilot_.Position(Aim::Body);
    const glm::vec3 sale = game().map->sellpoints.at(0)->position();
    Trailer& trailer = GrainTrailer();
    // Through the middle of field 1's gate (the west fence has a gap from z -78 to -58).
    pilot_.Drive({{at, {at.x, -68}, {-47, -68}, {-45, -45}, {20, -35}, {45, -12}, {60, -4}, {86, -4}, {93, 10}, {93, sale.z - 14},
                   {sale.x, sale.z}, {sale.x + 10, sale.z}},
                  Gear::Forward, kRoadKmh, Aim::Body, 240.0f},
                 "with the grain to the first sale point", [&] { return trailer.cargo.unload_harvest; });
    pilot_.WaitFor([&] { return trailer.percent_loaded == 0.0f && !trailer.cargo.unload_harvest; }, 60.0f, "the sale to end");
    pilot_.Seconds(1.0f);
    Expect(Level::GetMoney() == money + 100 * 50, "100 units sold for " + std::to_string(100 * 50),
           std::to_string(Level::GetMoney() - money) + " earned");
    ExpectTutorial(12);
    Expect(PanelShown("Panel_JobDone"), "the job-done pop-up", "panels " + Joined(PanelsShown()));
}

// Field 0, sown at the start, ripens while the rest goes on; the combine crosses over from
// field 1 and harvests it until its tank is full again.
void FarmBot::HarvestField0() {
    Farm& field = Field(0);
    pilot_.WaitFor([&] { return field.Status() == 4 && field.Stage() == 3; }, 1200.0f, "field 0 to ripen");
    SwitchTo(true);
    const glm::vec2 at = pilot_.Position(Aim::Body);
    const float yaw = glm::radians(pilot_.Yaw());
    const glm::vec2 ahead = at + glm::vec2(std::sin(yaw), std::cos(yaw)) * 6.0f;
    pilot_.Drive({{at, ahead, {-110, -45}, {-110, -25}}, Gear::Forward, kYardKmh, Aim::Body, 120.0f}, "across to field 0");
    pilot_.WaitFor([&] { return pilot_.vehicle().current_farm.get() == &field; }, 5.0f, "field 0 under the combine");
    const int cutBefore = field.CutPlantCount();
    HarvestOn(0);
    Expect(field.CutPlantCount() > cutBefore, "field 0's plants cut", std::to_string(field.CutPlantCount() - cutBefore) + " cut");
    ExpectTutorial(12);
}

// The rest of field 0: the tractor fetches every tank from the combine, sells each full
// trailer at the first sale point and comes back, until the field is harvested and the
// last grain sold.
void FarmBot::HarvestAllOfField0() {
    Farm& field = Field(0);
    Vehicle& combine = Combine();
    Trailer& trailer = GrainTrailer();
    bool harvested = field.Status() == Farm::kNeedsPloughing;
    for (int tank = 0; tank < 40; ++tank) {
        FetchTankOnField0();
        if (harvested) break;
        SwitchTo(true);
        harvested = !HarvestOn(0, true);
        if (harvested && combine.combine_harvest_progress == 0.0f) break;
    }
    Expect(harvested, "field 0 harvested", "status " + std::to_string(field.Status()));
    if (trailer.percent_loaded > 0.0f) SellFrom(kField0WayOut);
    Expect(field.Status() == Farm::kNeedsPloughing, "field 0 waiting for the plough",
           "status " + std::to_string(field.Status()));
    Expect(trailer.percent_loaded == 0.0f && combine.combine_harvest_progress == 0.0f, "all the grain sold",
           "trailer " + std::to_string(trailer.percent_loaded) + ", tank " + std::to_string(combine.combine_harvest_progress));
    ExpectTutorial(12);
}

// The tractor comes to the combine on field 0 (from the sale point or the strip east of the
// field), takes its tank, selling on the way when the trailer fills, and waits south of the field.
void FarmBot::FetchTankOnField0() {
    Vehicle& combine = Combine();
    Trailer& trailer = GrainTrailer();
    SwitchTo(false);
    while (combine.combine_harvest_progress > 0.0f) {
        if (trailer.percent_loaded >= 100.0f) SellFrom(kField0WayOut);
        if (glm::distance(pilot_.Position(Aim::Body), kField0Wait) > 20.0f) {
            pilot_.Drive({FromSaleToField0(pilot_.Position(Aim::Body)), Gear::Forward, kRoadKmh, Aim::Body, 300.0f},
                         "from the sale point back to field 0");
        }
        UnloadInto(&kField0);
        LeaveTheCombine();
    }
}

// On along the combine's line and round in a wide turn away from it, so the trailer clears the
// header; then to the wait. Where the field's edge is too near on the far side the turn goes
// across the combine's front instead, and only once the trailer's tail is past the header:
// the trailer cuts inside the turn.
void FarmBot::LeaveTheCombine() {
    const glm::vec2 at = pilot_.Position(Aim::Body);
    const float yaw = glm::radians(pilot_.Yaw());
    const glm::vec2 ahead(std::sin(yaw), std::cos(yaw));
    const glm::vec3 c3 = Combine().transform().position();
    glm::vec2 away(ahead.y, -ahead.x);
    if (glm::dot(away, at - glm::vec2(c3.x, c3.z)) < 0.0f) away = -away;
    // The tractor may stand on the grass just off the field's edge: room is measured from
    // the field's side of it.
    const glm::vec2 inside = glm::clamp(at, kField0.min, kField0.max);
    const float room = std::clamp(kField0.Reach(inside, ahead) - 3.0f, 0.0f, 12.0f);
    const bool turnAway = kField0.Reach(inside + ahead * room, away) >= 18.0f;
    float run = room;
    if (!turnAway) {
        const Span combine = SpanAlong(Combine(), at, ahead), train = SpanAlong(pilot_.vehicle(), at, ahead);
        run = std::max(run, combine.max - train.min + kClearance);
    }
    const glm::vec2 from = at + ahead * run;
    const glm::vec2 side = turnAway ? away : -away;
    pilot_.Drive({{at, from, from + ahead * 4.0f + side * 7.0f, from + side * 14.0f, from + side * 16.0f - ahead * 10.0f,
                   kField0Wait - glm::vec2(16, 0), kField0Wait},
                  Gear::Forward, kYardKmh, Aim::Body, 150.0f},
                 "out of the combine's way");
}

// From field 0's strip through the yard to the sale point and onto its pad; the sale checked.
void FarmBot::SellFrom(const std::vector<glm::vec2>& wayOut) {
    Trailer& trailer = GrainTrailer();
    const int money = Level::GetMoney();
    const int load = static_cast<int>(trailer.percent_loaded);
    const glm::vec3 sale = game().map->sellpoints.at(0)->position();
    std::vector<glm::vec2> path{pilot_.Position(Aim::Body)};
    path.insert(path.end(), wayOut.begin(), wayOut.end());
    for (glm::vec2 p : std::vector<glm::vec2>{{20, -35}, {45, -12}, {60, -4}, {86, -4}, {93, 10}, {93, sale.z - 14},
                                              {sale.x, sale.z}, {sale.x + 10, sale.z}}) {
        path.push_back(p);
    }
    pilot_.Drive({path, Gear::Forward, kRoadKmh, Aim::Body, 300.0f}, "with the grain to the first sale point",
                 [&] { return trailer.cargo.unload_harvest; });
    pilot_.WaitFor([&] { return trailer.percent_loaded == 0.0f && !trailer.cargo.unload_harvest; }, 60.0f, "the sale to end");
    pilot_.Seconds(1.0f);
    Expect(Level::GetMoney() == money + load * 50, std::to_string(load) + " units sold for " + std::to_string(load * 50),
           std::to_string(Level::GetMoney() - money) + " earned");
}

// ---------------------------------------------------------------- moves

Vehicle& FarmBot::Combine() const {
    for (const auto& v : game().vehicles) {
        if (v && v->isCombine()) return *v;
    }
    throw BotFailure("the fleet has no combine");
}

// Tab until the combine (or the tractor) is the vehicle driven.
void FarmBot::SwitchTo(bool combine) {
    for (size_t i = 0; i <= game().vehicles.size() && pilot_.vehicle().isCombine() != combine; ++i) {
        pilot_.Tap("Tab");
        pilot_.Seconds(0.5f);
    }
    Expect(pilot_.vehicle().isCombine() == combine, combine ? "the combine driven" : "the tractor driven", pilot_.Where());
}

// Work and auto drive until the tank is full, where the combine stops by itself, or (toTheEnd)
// until the field is harvested and turns to stubble waiting for the plough.
bool FarmBot::HarvestOn(int field, bool toTheEnd) {
    Vehicle& combine = pilot_.vehicle();
    const Farm& farm = Field(field);
    pilot_.Tap("J");
    pilot_.Seconds(0.5f);
    Expect(combine.working, "the combine at work on field " + std::to_string(field), "not working; " + pilot_.Where());
    pilot_.Tap("U");
    pilot_.Seconds(0.5f);
    Expect(combine.auto_driving, "the combine driving itself", "not auto driving");
    const auto full = [&] { return combine.combine_harvest_progress >= combine.settings.combine_capacity; };
    const auto harvested = [&] { return toTheEnd && farm.Status() == Farm::kNeedsPloughing; };
    pilot_.WaitFor([&] { return full() || harvested(); }, 600.0f,
                   toTheEnd ? "the grain tank to fill or field " + std::to_string(field) + " to be harvested"
                            : std::string("the grain tank to fill"));
    pilot_.Seconds(1.0f);
    const bool filled = full();
    if (filled) {
        Expect(!combine.working, "work stopped with the tank full", "still working");
    } else if (combine.working) {
        pilot_.Tap("J");
        pilot_.Seconds(0.5f);
    }
    if (combine.auto_driving) pilot_.Tap("U");
    pilot_.Stop();
    return filled;
}

// Along the line the combine faces, through its unload zone, until the transfer starts;
// then until the tank is empty or the trailer full.
void FarmBot::UnloadInto(const Area* field) {
    Vehicle& combine = Combine();
    Trailer& trailer = GrainTrailer();
    const GameObject* zone = combine.grainTank.combine_unload_point.get();
    Expect(zone && zone->activeInHierarchy(), "the combine's unload zone out", "none");
    const glm::vec3 z3 = zone->transform().position();
    const glm::vec3 f3 = combine.transform().forward();
    const glm::vec2 z(z3.x, z3.z);
    glm::vec2 ahead = glm::normalize(glm::vec2(f3.x, f3.z));
    // On a field the line runs along the field's rows, even where the tank filled in a turn.
    if (field) ahead = std::abs(ahead.y) >= std::abs(ahead.x) ? glm::vec2(0, ahead.y > 0 ? 1 : -1) : glm::vec2(ahead.x > 0 ? 1 : -1, 0);
    const float before = trailer.percent_loaded;
    // On an open field the run-up is long enough to line up with the zone, and both ends
    // stay inside the field's fence.
    float runUp = 30.0f, past = 14.0f;
    if (field) {
        runUp = std::clamp(field->Reach(z, -ahead) - 4.0f, 14.0f, 45.0f);
        past = std::clamp(field->Reach(z, ahead) - 4.0f, 4.0f, 14.0f);
    }
    // The transfer starts as the drawbar's tip meets the zone, with the spout still over the
    // tractor: on along the line until the grain falls into the middle of the bed.
    const glm::vec2 at = pilot_.Position(Aim::Body);
    const auto bedMiddle = [&] {
        const glm::vec3 b = BedBounds(trailer).center();
        return glm::vec2(b.x, b.z);
    };
    past = std::max(past, glm::length(at - bedMiddle()) + 1.0f);
    const auto onTheLine = [&] {
        const float yaw = glm::radians(pilot_.Yaw());
        return glm::dot(glm::vec2(std::sin(yaw), std::cos(yaw)), ahead) > 0.95f;
    };
    const auto bedUnderSpout = [&] { return glm::dot(z - bedMiddle(), ahead) < 1.0f; };
    pilot_.Drive({{at, z - ahead * runUp, z - ahead * (runUp * 0.5f), z + ahead * past}, Gear::Forward, kYardKmh, Aim::Body,
                  120.0f},
                 "the trailer's bed under the combine's spout", [&] {
                     return trailer.cargo.unload_from_combine ? onTheLine() && bedUnderSpout() : trailer.percent_loaded > before;
                 });
    pilot_.Seconds(1.5f);
    if (trailer.cargo.unload_from_combine) ExpectGrainIntoTheBed(combine, trailer);
    pilot_.WaitFor([&] { return !trailer.cargo.unload_from_combine; }, 30.0f, "the transfer to end");
    Expect(trailer.percent_loaded > before, "grain in the trailer", std::to_string(trailer.percent_loaded));
    Expect(combine.combine_harvest_progress == 0.0f || trailer.percent_loaded == 100.0f, "the tank emptied or the trailer full",
           "tank " + std::to_string(combine.combine_harvest_progress));
}

// Out of the combine's way: off field 1 to the strip between its east edge and the yard.
void FarmBot::ParkBesideField1() {
    const glm::vec2 at = pilot_.Position(Aim::Body);
    const float yaw = glm::radians(pilot_.Yaw());
    const glm::vec2 ahead = at + glm::vec2(std::sin(yaw), std::cos(yaw)) * 10.0f;
    pilot_.Drive({{at, ahead, {-62, -68}, {-62, -100}}, Gear::Forward, kYardKmh, Aim::Body, 150.0f}, "out of the combine's way");
}


void FarmBot::CloseHint() {
    pilot_.Tap("Return");
    pilot_.Seconds(0.5f);
}

// Backs the aimed hitch point straight down the machine's line to its eye, then the hitch key.
void FarmBot::Hitch(int trailer_id) {
    const glm::vec2 eye = HitchEye(trailer_id);
    const glm::vec2 from = pilot_.Position(Aim::Hitch);
    // Short of the eye, in reach of the key: touching the eye would hitch it without the key.
    const glm::vec2 stop = eye + glm::normalize(from - eye) * kShortOfEye;
    pilot_.Drive({{from, {eye.x, from.y}, stop}, Gear::Reverse, kBackingKmh, Aim::Hitch, 60.0f},
                 "backing up to machine " + std::to_string(trailer_id));
    pilot_.WaitFor([&] { return game().hitchAssist.inReach.get() != nullptr; }, 2.0f,
                   "the hitch hint for machine " + std::to_string(trailer_id));
    pilot_.Tap("T");
    pilot_.Seconds(1.0f);
    ExpectHitched(trailer_id);
    pilot_.Select(Gear::Forward);
}

// The work key and auto drive on the field, then frames until the field moves on.
void FarmBot::FieldWork(int field, int statusAfter, float minutes) {
    pilot_.Tap("J");
    pilot_.Seconds(0.5f);
    Expect(pilot_.vehicle().working, "work mode on field " + std::to_string(field), "not working; " + pilot_.Where());
    pilot_.Tap("U");
    pilot_.Seconds(0.5f);
    Expect(pilot_.vehicle().auto_driving, "auto drive on field " + std::to_string(field), "not auto driving");
    Farm& farm = Field(field);
    pilot_.WaitFor([&] { return farm.Status() == statusAfter; }, minutes * 60.0f,
                   "field " + std::to_string(field) + " to reach status " + std::to_string(statusAfter) + " (at " +
                       std::to_string(farm.GetProgressBar()) + "%)");
    pilot_.Seconds(1.0f);
    Expect(!pilot_.vehicle().working, "work stopped when the field moved on", "still working");
    if (pilot_.vehicle().auto_driving) pilot_.Tap("U");
    pilot_.Stop();
}

void FarmBot::Picture(const std::string& stage) {
    if (!options_.windowed || options_.pictures.empty()) return;
    RenderSystem* render = app_->world().GetSystem<RenderSystem>();
    if (!render) return;
    std::filesystem::create_directories(options_.pictures);
    char name[96];
    std::snprintf(name, sizeof name, "%02d_%s.png", ++picture_, stage.c_str());
    render->SaveScreenshot((options_.pictures / name).string());
}

// ---------------------------------------------------------------- looking

MainGameplay& FarmBot::game() const {
    MainGameplay* main = MainGameplay::Find();
    if (!main) throw BotFailure("the gameplay scene is not running");
    return *main;
}

Farm& FarmBot::Field(int id) const {
    const auto& farms = game().map->farms;
    Farm* farm = id < static_cast<int>(farms.size()) && farms[id] ? farms[id]->GetComponent<Farm>() : nullptr;
    if (!farm) throw BotFailure("the map has no field " + std::to_string(id));
    return *farm;
}

Trailer& FarmBot::Machine(int trailer_id) const {
    for (const auto& m : game().machineries) {
        if (m && m->trailer_id == trailer_id) return *m;
    }
    throw BotFailure("the farm has no machine " + std::to_string(trailer_id));
}

// How far before and beyond `at` along the unit `way` a vehicle and the machine it tows reach,
// by their solid colliders.
FarmBot::Span FarmBot::SpanAlong(const Vehicle& vehicle, glm::vec2 at, glm::vec2 way) {
    Span span{1e9f, -1e9f};
    std::vector<Collider*> colliders = vehicle.gameObject()->GetComponentsInChildren<Collider>();
    if (const TowedMachine* towed = vehicle.trailer.get()) {
        const auto more = towed->gameObject()->GetComponentsInChildren<Collider>();
        colliders.insert(colliders.end(), more.begin(), more.end());
    }
    for (const Collider* c : colliders) {
        if (c->isTrigger) continue;
        const Bounds b = c->bounds();
        const glm::vec3 centre = b.center(), half = b.extents();
        const float middle = glm::dot(glm::vec2(centre.x, centre.z) - at, way);
        const float reach = std::abs(half.x * way.x) + std::abs(half.z * way.y);
        span.min = std::min(span.min, middle - reach);
        span.max = std::max(span.max, middle + reach);
    }
    return span;
}

// The trailer's load bed: the largest of its solid colliders.
Bounds FarmBot::BedBounds(const Trailer& trailer) {
    Bounds bed{};
    float largest = -1.0f;
    for (const Collider* c : trailer.gameObject()->GetComponentsInChildren<Collider>()) {
        const glm::vec3 size = c->bounds().size();
        if (c->isTrigger || size.x * size.y * size.z <= largest) continue;
        largest = size.x * size.y * size.z;
        bed = c->bounds();
    }
    return bed;
}

glm::vec2 FarmBot::HitchEye(int trailer_id) const {
    const glm::vec3 eye = Machine(trailer_id).HitchEyePosition();
    return {eye.x, eye.z};
}

std::vector<std::string> FarmBot::PanelsShown() const {
    std::vector<std::string> names;
    for (const FlyPanel* panel : app_->world().FindObjectsOfType<FlyPanel>()) {
        if (panel->isShown()) names.push_back(panel->gameObject()->name());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool FarmBot::PanelShown(const std::string& name) const {
    const auto shown = PanelsShown();
    return std::find(shown.begin(), shown.end(), name) != shown.end();
}

// ---------------------------------------------------------------- checks

void FarmBot::Expect(bool ok, const std::string& wanted, const std::string& seen) const {
    if (!ok) throw BotFailure("wanted " + wanted + ", saw " + seen);
}

void FarmBot::ExpectTutorial(int step) const {
    Expect(Level::GetTutorial() == step, "tutorial step " + std::to_string(step),
           "step " + std::to_string(Level::GetTutorial()));
}

void FarmBot::ExpectHitched(int trailer_id) const {
    const auto* towed = dynamic_cast<const Trailer*>(pilot_.vehicle().trailer.get());
    Expect(towed && towed->trailer_id == trailer_id, "machine " + std::to_string(trailer_id) + " hitched",
           (towed ? "machine " + std::to_string(towed->trailer_id) : std::string("nothing")) + " hitched; " + pilot_.Where() +
               ", its eye at (" + std::to_string(HitchEye(trailer_id).x) + ", " + std::to_string(HitchEye(trailer_id).y) + ")");
}

// The pipe swung out, the grain stream's spout stands over the trailer's bed.
void FarmBot::ExpectGrainIntoTheBed(const Vehicle& combine, const Trailer& trailer) const {
    const ParticleSystem* stream = combine.grainTank.unload_particles.get();
    Expect(stream != nullptr, "the combine's grain stream", "none");
    const glm::vec3 spout = stream->transform().position();
    const Bounds bed = BedBounds(trailer);
    const bool over = spout.x > bed.min.x && spout.x < bed.max.x && spout.z > bed.min.z && spout.z < bed.max.z;
    char seen[160];
    std::snprintf(seen, sizeof seen, "the spout at (%.1f, %.1f), the bed from (%.1f, %.1f) to (%.1f, %.1f)", spout.x, spout.z,
                  bed.min.x, bed.min.z, bed.max.x, bed.max.z);
    Expect(over, "the grain falling into the trailer's bed", seen);
}

void FarmBot::ExpectHint(int panel) const {
    const std::string name = "Panel_Tutorial" + std::to_string(panel);
    Expect(PanelShown(name), "the hint " + name, "panels " + Joined(PanelsShown()));
}

}  // namespace furrow::testing
