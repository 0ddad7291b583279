#pragma once
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "bot/farm_pilot.h"
#include "platform/scene/bounds.h"

namespace furrow {
class Application;
class Farm;
class MainGameplay;
class Trailer;
class Vehicle;
}

namespace furrow::testing {

// What came of one stage of the bot's run.
struct StageResult {
    std::string stage;
    bool passed = false;
    int frame = 0;        // the frame the stage ended on
    std::string seen;     // on failure: what was wanted and what the game showed
};

// A player's first field cycle, played by the bot in the real game from a new game (its own
// data folder, a fixed seed, 1/60 s frames): the tutorial's welcome closed, the plough
// hitched and field 0 ploughed, the seeder hitched and wheat sown, the combine taken with
// the wheat header to field 1 until its tank is full, the grain trailer hitched to the
// tractor and filled from three tanks at the combine's unload zone, the grain sold at the
// first sale point, and field 0 harvested once ripe: one tank of it, or (fullSecondHarvest)
// the whole field, the tractor fetching each tank and selling each full trailer. Each stage checks what the game then
// shows (the tutorial's step and hint, the field's status, the machine hitched, the tank,
// the load, the money, the pop-ups) and the run stops at the first that fails.
// Windowed (under a display) it saves a picture of the screen after every stage.
class FarmBot {
public:
    struct Options {
        std::filesystem::path dataDir;
        std::filesystem::path pictures;  // empty: none
        bool windowed = false;
        uint32_t seed = 21;
        // After every frame, with the frames played so far (the soak's hook).
        std::function<void(int frame)> afterFrame;
        // Field 0 harvested to the end (every tank fetched, the grain sold as the trailer
        // fills) rather than one tank of it.
        bool fullSecondHarvest = false;
    };

    // The stages in the order they are played.
    static const std::vector<std::string>& StageNames();

    explicit FarmBot(Options options);
    ~FarmBot();

    // Plays the stages in order until one fails; the results of those played.
    std::vector<StageResult> Run();
    // The game's state dump as it stands now.
    std::string Dump() const;
    int frames() const { return pilot_.frames(); }
    double gameSeconds() const;
    // The world's objects and components now (the soak watches them stay flat).
    size_t objectCount() const;
    size_t componentCount() const;

    // A field's rectangle on the ground (world x, z).
    struct Area {
        glm::vec2 min, max;
        // How far from `from` (inside) along the unit `way` the rectangle's edge is.
        float Reach(glm::vec2 from, glm::vec2 way) const {
            float reach = 1e9f;
            for (int axis = 0; axis < 2; ++axis) {
                if (way[axis] > 1e-4f) reach = std::min(reach, (max[axis] - from[axis]) / way[axis]);
                if (way[axis] < -1e-4f) reach = std::min(reach, (min[axis] - from[axis]) / way[axis]);
            }
            return std::max(reach, 0.0f);
        }
    };

private:
    struct Stage {
        const char* name;
        void (FarmBot::*play)();
    };
    static const std::vector<Stage>& Stages();

    void Start();
    void Welcome();
    void HitchPlough();
    void PloughField0();
    void HitchSeeder();
    void SowWheat();
    void SwitchToCombine();
    void HitchHeader();
    void HarvestUntilTankFull();
    void HitchTrailer();
    void UnloadFirstTank();
    void FillTheTrailer();
    void SellTheGrain();
    void HarvestField0();

    // ---- what the bot looks at ----
    MainGameplay& game() const;
    Farm& Field(int id) const;
    Trailer& Machine(int trailer_id) const;
    glm::vec2 HitchEye(int trailer_id) const;
    struct Span {
        float min, max;
    };
    static Span SpanAlong(const Vehicle& vehicle, glm::vec2 at, glm::vec2 way);
    static Bounds BedBounds(const Trailer& trailer);
    std::vector<std::string> PanelsShown() const;
    bool PanelShown(const std::string& name) const;

    // ---- checks: a BotFailure saying what was wanted and what was seen ----
    void Expect(bool ok, const std::string& wanted, const std::string& seen) const;
    void ExpectTutorial(int step) const;
    void ExpectHitched(int trailer_id) const;
    void ExpectHint(int panel) const;
    void ExpectGrainIntoTheBed(const Vehicle& combine, const Trailer& trailer) const;

    Vehicle& Combine() const;
    Trailer& GrainTrailer() const { return Machine(13); }

    // ---- the player's moves ----
    void SwitchTo(bool combine);
    // Until the tank is full or, toTheEnd, the field is harvested; whether the tank filled.
    bool HarvestOn(int field, bool toTheEnd = false);
    void HarvestAllOfField0();
    void FetchTankOnField0();
    void LeaveTheCombine();
    void SellFrom(const std::vector<glm::vec2>& wayOut);
    void UnloadInto(const Area* field = nullptr);
    void ParkBesideField1();
    void CloseHint();
    void Hitch(int trailer_id);
    void FieldWork(int field, int statusAfter, float minutes);
    void Picture(const std::string& stage);

    Options options_;
    std::unique_ptr<Application> app_;
    FarmPilot pilot_;
    int picture_ = 0;
    int frame_ = 0;
};

}  // namespace furrow::testing
