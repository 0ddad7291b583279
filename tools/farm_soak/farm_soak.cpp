// The farm bot's soak and the store's crash test, headless, in Release:
//
//   build/release/tools/farm_soak/farm_soak soak [game-hours=2] [out=/tmp/furrow_soak]
//     Plays the bot's field cycle again and again in one process (each cycle a new game in the
//     same data folder) until the game time adds up, printing after every cycle the resident
//     memory and the world's object and component counts, then the growth from the first
//     cycle to the last.
//
//   build/release/tools/farm_soak/farm_soak kills [rounds=10] [seed=21] [out=/tmp/furrow_kills]
//     Each round starts the bot in a child process, which stops at a frame drawn from the
//     seed and is killed there with SIGKILL; a second child starts the game from the same
//     data folder, lets physics settle and checks the world against what the store held at
//     the kill: every vehicle and machine back at its saved pose, the money, the tutorial
//     step, the fields' status and stage, the tank and the trailer loads.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bot/farm_bot.h"
#include "core/image_saver.h"
#include "core/level.h"
#include "core/plant_saver.h"
#include "core/vehicle_catalogue.h"
#include "farming/farm.h"
#include "farming/trailer.h"
#include "gameplay/main_gameplay.h"
#include "platform/app/application.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/texture2d.h"
#include "platform/scene/world.h"
#include "vehicles/vehicle.h"

namespace furrow::testing {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFields = 2;  // the fields the bot works
constexpr float kPoseTolerance = 0.5f;   // m, across the ground
constexpr float kHeightTolerance = 1.0f; // m: a machine settles onto its wheels
constexpr float kYawTolerance = 5.0f;    // degrees

// A child's end: what it printed goes out first.
[[noreturn]] void Exit(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
}

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}

// The field masks and plant stages live as long as the process; a new game starts without
// the last one's.
void ForgetLastGame() {
    Saver<std::shared_ptr<Texture2D>>::Clear();
    Saver<PlantGrid>::Clear();
}

bool AllPassed(const std::vector<StageResult>& results, std::string* why) {
    for (const StageResult& r : results) {
        if (!r.passed) {
            *why = r.stage + " failed at frame " + std::to_string(r.frame) + ": " + r.seen;
            return false;
        }
    }
    return !results.empty();
}

// ---------------------------------------------------------------- soak

int Soak(double gameHours, const std::filesystem::path& out) {
    std::filesystem::create_directories(out);
    double gameSeconds = 0.0;
    long firstKb = 0, lastKb = 0;
    size_t firstObjects = 0, lastObjects = 0;
    const auto began = std::chrono::steady_clock::now();
    for (int cycle = 1; gameSeconds < gameHours * 3600.0; ++cycle) {
        ForgetLastGame();
        FarmBot::Options options;
        options.dataDir = out / "data";
        options.fullSecondHarvest = true;
        FarmBot bot(options);
        std::string why;
        if (!AllPassed(bot.Run(), &why)) {
            std::printf("cycle %d: %s\n", cycle, why.c_str());
            return 1;
        }
        gameSeconds += bot.gameSeconds();
        lastKb = ResidentKb();
        lastObjects = bot.objectCount();
        if (cycle == 1) {
            firstKb = lastKb;
            firstObjects = lastObjects;
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::printf("cycle %d: %.0f s of game time (%.0f in all, %.0f s wall), RSS %ld kB, %zu objects, %zu components\n",
                    cycle, bot.gameSeconds(), gameSeconds, wall, lastKb, lastObjects, bot.componentCount());
        std::fflush(stdout);
    }
    const double growth = firstKb ? 100.0 * (lastKb - firstKb) / firstKb : 0.0;
    std::printf("RSS after the first cycle %ld kB, after the last %ld kB: %+.1f %%; objects %zu then %zu\n", firstKb,
                lastKb, growth, firstObjects, lastObjects);
    return 0;
}

// ---------------------------------------------------------------- kill -9

// What the store holds: the saved pose of every owned vehicle and machine and the rest of
// the progress a restart must bring back.
struct Saved {
    struct Pose {
        int id;
        glm::vec3 position, euler;
    };
    std::vector<Pose> poses;
    int savedOnce = 0, money = 0, tutorial = 0, combineLoad = 0, trailerLoad = 0;
    std::vector<int> status, stage;
};

Saved ReadStore() {
    Saved saved;
    for (int id = 0; id <= VehicleCatalogue::kMaxOwnedId; ++id) {
        if (Level::GetOwnedVehicle(id) == 1) saved.poses.push_back({id, Level::GetVehiclePos(id), Level::GetVehicleRot(id)});
    }
    saved.savedOnce = Level::GetSavedOnce();
    saved.money = Level::GetMoney();
    saved.tutorial = Level::GetTutorial();
    saved.combineLoad = Level::GetProgressCombine(5);  // the combine, fleet id 5
    saved.trailerLoad = Level::GetProgressTrailer(13);
    for (int f = 0; f < kFields; ++f) {
        saved.status.push_back(Level::GetFarmStatus(f));
        saved.stage.push_back(Level::GetPlantsStage(f));
    }
    return saved;
}

void Write(const Saved& s, const std::filesystem::path& file) {
    std::ofstream out(file);
    out << s.savedOnce << ' ' << s.money << ' ' << s.tutorial << ' ' << s.combineLoad << ' ' << s.trailerLoad << '\n';
    for (int f = 0; f < kFields; ++f) out << s.status[f] << ' ' << s.stage[f] << '\n';
    out << s.poses.size() << '\n';
    for (const auto& p : s.poses) {
        out << p.id << ' ' << p.position.x << ' ' << p.position.y << ' ' << p.position.z << ' ' << p.euler.x << ' '
            << p.euler.y << ' ' << p.euler.z << '\n';
    }
}

Saved Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    Saved s;
    in >> s.savedOnce >> s.money >> s.tutorial >> s.combineLoad >> s.trailerLoad;
    s.status.resize(kFields);
    s.stage.resize(kFields);
    for (int f = 0; f < kFields; ++f) in >> s.status[f] >> s.stage[f];
    size_t count = 0;
    in >> count;
    s.poses.resize(count);
    for (auto& p : s.poses) in >> p.id >> p.position.x >> p.position.y >> p.position.z >> p.euler.x >> p.euler.y >> p.euler.z;
    return s;
}

float YawApart(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

// The child that plays until the frame and stops there, the store's view written beside
// the data folder, for the driver to kill.
[[noreturn]] void PlayUntil(int stopFrame, const std::filesystem::path& round, int toDriver) {
    FarmBot::Options options;
    options.dataDir = round / "data";
    options.fullSecondHarvest = true;
    options.afterFrame = [&](int frame) {
        if (frame != stopFrame) return;
        // The frame's writes are committed by now: what the store holds is on disk.
        const PrefsStore* store = PrefsStore::Current();
        if (store && store->HasPendingWrites()) std::fprintf(stderr, "writes still pending after the frame\n");
        Write(ReadStore(), round / "saved.txt");
        const char ready = 'k';
        (void)!write(toDriver, &ready, 1);
        for (;;) pause();
    };
    FarmBot bot(options);
    bot.Run();
    const char ended = 'e';
    (void)!write(toDriver, &ended, 1);
    Exit(2);
}

// The child that starts the game from the killed one's data folder and compares.
[[noreturn]] void Restart(const std::filesystem::path& round) {
    const Saved saved = Read(round / "saved.txt");
    CommandLine line;
    line.headless = true;
    line.dataDir = (round / "data").string();
    line.scene = "Gameplay";
    line.seed = 21;
    line.dt = kDt;
    Application app(line);
    if (!app.Start()) {
        std::printf("  the game did not start again\n");
        Exit(1);
    }
    MainGameplay* main = nullptr;
    for (int i = 0; i < 1200 && !(main && main->go); ++i) {
        app.world().Step(kDt);
        main = MainGameplay::Find();
    }
    for (int i = 0; i < 120; ++i) app.world().Step(kDt);  // physics settles the machines
    main = MainGameplay::Find();
    if (!main) {
        std::printf("  no gameplay after the restart\n");
        Exit(1);
    }
    std::vector<std::string> faults;
    auto check = [&](bool ok, const std::string& what) {
        if (!ok) faults.push_back(what);
    };
    check(Level::GetMoney() == saved.money, "money " + std::to_string(Level::GetMoney()) + " != " + std::to_string(saved.money));
    check(Level::GetTutorial() == saved.tutorial,
          "tutorial step " + std::to_string(Level::GetTutorial()) + " != " + std::to_string(saved.tutorial));
    for (int f = 0; f < kFields; ++f) {
        const Farm* farm = main->map->farms.at(f)->GetComponent<Farm>();
        check(farm->Status() == saved.status[f] && farm->Stage() == saved.stage[f],
              "field " + std::to_string(f) + " status/stage " + std::to_string(farm->Status()) + "/" +
                  std::to_string(farm->Stage()) + " != " + std::to_string(saved.status[f]) + "/" + std::to_string(saved.stage[f]));
    }
    // Before the first save a restart is a new game: the fleet on its starting places.
    auto checkPose = [&](int id, const Transform& t, const std::string& name) {
        if (!saved.savedOnce) return;
        for (const auto& p : saved.poses) {
            if (p.id != id) continue;
            const glm::vec3 at = t.position();
            const float across = glm::distance(glm::vec2(at.x, at.z), glm::vec2(p.position.x, p.position.z));
            const float yaw = YawApart(t.eulerAngles().y, p.euler.y);
            check(across <= kPoseTolerance && std::fabs(at.y - p.position.y) <= kHeightTolerance && yaw <= kYawTolerance,
                  name + " " + std::to_string(id) + " " + std::to_string(across) + " m and " + std::to_string(yaw) +
                      " degrees from its saved pose");
            return;
        }
        faults.push_back(name + " " + std::to_string(id) + " in the world but not in the store");
    };
    size_t inWorld = 0;
    for (const auto& v : main->vehicles) {
        if (!v) continue;
        ++inWorld;
        checkPose(v->veh_id, v->transform(), "vehicle");
        if (v->isCombine())
            check(static_cast<int>(v->combine_harvest_progress) == saved.combineLoad,
                  "tank " + std::to_string(v->combine_harvest_progress) + " != " + std::to_string(saved.combineLoad));
    }
    for (const auto& m : main->machineries) {
        if (!m) continue;
        ++inWorld;
        checkPose(m->trailer_id, m->transform(), "machine");
        if (m->trailer_id == 13)
            check(static_cast<int>(m->percent_loaded) == saved.trailerLoad,
                  "trailer load " + std::to_string(m->percent_loaded) + " != " + std::to_string(saved.trailerLoad));
    }
    check(!saved.savedOnce || inWorld == saved.poses.size(),
          std::to_string(inWorld) + " machines in the world, " + std::to_string(saved.poses.size()) + " in the store");
    for (const auto& f : faults) std::printf("  %s\n", f.c_str());
    Exit(faults.empty() ? 0 : 1);
}

int Wait(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

int Kills(int rounds, uint32_t seed, const std::filesystem::path& out) {
    // The bot's field cycle with the whole second harvest runs about this many frames.
    constexpr int kFirstFrame = 120, kLastFrame = 150000;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> frames(kFirstFrame, kLastFrame);
    int failed = 0;
    for (int round = 1; round <= rounds; ++round) {
        const int stopFrame = frames(random);
        const std::filesystem::path folder = out / ("round" + std::to_string(round));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::fflush(stdout);
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return 1;
        const pid_t player = fork();
        if (player == 0) {
            close(pipeEnds[0]);
            PlayUntil(stopFrame, folder, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        char said = 0;
        const bool stopped = read(pipeEnds[0], &said, 1) == 1 && said == 'k';
        close(pipeEnds[0]);
        kill(player, SIGKILL);
        const int status = Wait(player);
        if (!stopped || !WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            std::printf("round %d: the bot did not reach frame %d\n", round, stopFrame);
            ++failed;
            continue;
        }
        const Saved saved = Read(folder / "saved.txt");
        std::printf("round %d: killed at frame %d (%s, money %d, tutorial step %d, fields %d/%d %d/%d, loads %d %d)\n", round,
                    stopFrame, saved.savedOnce ? "saved" : "not saved yet", saved.money, saved.tutorial, saved.status[0], saved.stage[0], saved.status[1], saved.stage[1],
                    saved.combineLoad, saved.trailerLoad);
        std::fflush(stdout);
        const pid_t checker = fork();
        if (checker == 0) Restart(folder);
        const int checked = Wait(checker);
        const bool ok = WIFEXITED(checked) && WEXITSTATUS(checked) == 0;
        std::printf("round %d: %s\n", round, ok ? "the world came back as saved" : "the world did NOT come back as saved");
        if (!ok) ++failed;
    }
    std::printf("%d of %d rounds came back as saved\n", rounds - failed, rounds);
    return failed == 0 ? 0 : 1;
}

}  // namespace
}  // namespace furrow::testing

int main(int argc, char** argv) {
    using namespace furrow::testing;
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "soak") {
        const double hours = argc > 2 ? std::atof(argv[2]) : 2.0;
        return Soak(hours, argc > 3 ? argv[3] : "/tmp/furrow_soak");
    }
    if (mode == "kills") {
        const int rounds = argc > 2 ? std::atoi(argv[2]) : 10;
        const uint32_t seed = argc > 3 ? static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)) : 21u;
        return Kills(rounds, seed, argc > 4 ? argv[4] : "/tmp/furrow_kills");
    }
    std::fprintf(stderr, "usage: farm_soak soak [game-hours] [out] | kills [rounds] [seed] [out]\n");
    return 2;
}
