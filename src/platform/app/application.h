#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/app/command_line.h"

namespace furrow {

class World;
class PrefsStore;
class ScriptRunner;
class RenderSystem;
class WindowSystem;

// The furrow program: reads the command line, opens the saved game, builds the world with
// its systems (window or headless twins), loads the first scene and runs frames until the
// player, the script or the frame budget ends the run.
class Application {
public:
    // Returns the process exit code.
    static int Main(int argc, char** argv);

    explicit Application(CommandLine options);
    ~Application();
    // Opens the store and the world and loads the first scene; false (logged) on failure.
    bool Start();
    // Runs until the end of the run; returns the exit code.
    int Run();
    World& world() { return *world_; }

    // Scene names tried, in order, when --scene is not given.
    static std::vector<std::string> DefaultScenes();
    // The machines --render-pictures draws ("Vehicles/<name>"), given by the program.
    static void SetPictureSubjects(std::vector<std::string> names);

private:
    static bool UseContentFolder(const std::string& folder);
    static double SteadySeconds();
    void QueueStartConditions();
    double RunSeconds(long framesRun) const;
    bool ShouldStop(long framesRun) const;
    void AddPlatformSystems();
    float NextFrameTime();
    void PrintSummary(long framesRun) const;
    int RenderPictures();

    CommandLine options_;
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<World> world_;
    ScriptRunner* runner_ = nullptr;
    RenderSystem* render_ = nullptr;
    WindowSystem* window_ = nullptr;  // null headless
    double lastFrameClock_ = -1.0;
    double runStartedAt_ = -1.0;
    std::string firstScene_;
    std::string storeNotice_;  // the store was damaged and set aside
    static inline std::vector<std::string> pictureSubjects_;
};

}  // namespace furrow
