#include "platform/app/application.h"

#include <cstdio>
#include <iostream>

#include "platform/app/script_runner.h"
#include "platform/app/state_dump.h"
#include "platform/content/content_checker.h"
#include "platform/content/resources.h"
#include "platform/prefs/data_directory.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

namespace furrow {

std::vector<std::string> Application::DefaultScenes() { return {"Intro", "Gameplay", "Showcase"}; }

int Application::Main(int argc, char** argv) {
    CommandLine options;
    try {
        options = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "furrow: " << e.what() << "\n" << CommandLine::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (options.checkContent) {
        const auto errors = ContentChecker::CheckAll(Resources::Root());
        for (const auto& e : errors) std::cerr << e << "\n";
        std::cout << (errors.empty() ? "content is fine\n" : std::to_string(errors.size()) + " content error(s)\n");
        return errors.empty() ? 0 : 1;
    }
    Application app(std::move(options));
    if (!app.Start()) return 1;
    return app.Run();
}

Application::Application(CommandLine options) : options_(std::move(options)) {
    // Headless runs are for tests and bots: only warnings and errors unless asked.
    Log::SetLevel(options_.headless ? LogLevel::Warning : LogLevel::Info);
    Random::InitState(options_.seed);
}

Application::~Application() {
    world_.reset();
    if (PrefsStore::Current() == prefs_.get()) PrefsStore::SetCurrent(nullptr);
}

bool Application::Start() {
    if (!options_.dataDir.empty()) DataDirectory::SetOverride(options_.dataDir);
    std::string notice;
    try {
        std::filesystem::create_directories(DataDirectory::Path());
        prefs_ = PrefsStore::OpenFile(DataDirectory::StoreFile(), &notice);
    } catch (const std::exception& e) {
        Log::Error(std::string("cannot open the saved game: ") + e.what());
        return false;
    }
    if (!notice.empty()) std::cerr << notice << "\n";
    PrefsStore::SetCurrent(prefs_.get());

    world_ = std::make_unique<World>();
    world_->SetPrefs(prefs_.get());
    Script script;
    if (!options_.script.empty()) {
        try {
            script = Script::Load(options_.script);
        } catch (const ScriptError& e) {
            std::cerr << "furrow: " << e.what() << "\n";
            return false;
        }
    }
    runner_ = world_->AddSystem(std::make_unique<ScriptRunner>(*world_, std::move(script), options_.dt));

    firstScene_ = options_.scene;
    if (firstScene_.empty()) {
        for (const auto& name : DefaultScenes()) {
            if (Resources::SceneExists(name)) {
                firstScene_ = name;
                break;
            }
        }
    }
    if (firstScene_.empty()) {
        Log::Error("there is no scene to start with in " + Resources::Root().string());
        return false;
    }
    try {
        world_->sceneManager().LoadScene(firstScene_);
    } catch (const std::exception& e) {
        std::cerr << "furrow: " << e.what() << "\n";
        return false;
    }
    return true;
}

bool Application::ShouldStop(long framesRun) const {
    if (runner_ && runner_->quitRequested()) return true;
    if (options_.frames) return framesRun >= *options_.frames;
    if (options_.seconds) return static_cast<double>(framesRun) * options_.dt >= *options_.seconds - 1e-9;
    return false;
}

int Application::Run() {
    long frames = 0;
    while (!ShouldStop(frames)) {
        world_->Step(options_.dt);
        ++frames;
        // A headless run without any end would never stop: end it once its script is done.
        if (!options_.frames && !options_.seconds && runner_->finished() && options_.script.empty()) break;
    }
    int code = runner_ && runner_->errors() > 0 ? 1 : 0;
    if (!options_.dumpState.empty() && !StateDump::WriteFile(*world_, options_.dumpState)) code = 1;
    if (!options_.screenshot.empty() && options_.headless) Log::Warning("--screenshot needs the window; none saved");
    PrintSummary(frames);
    return code;
}

void Application::PrintSummary(long framesRun) const {
    if (!options_.headless && options_.frames) return;
    std::string scenes;
    for (const Scene* s : world_->loadedScenes()) scenes += (scenes.empty() ? "" : ", ") + s->name();
    char line[256];
    std::snprintf(line, sizeof line, "Furrow ran %ld frames (%.2f s of game time) headless; scenes: %s; %zu objects.",
                  framesRun, Time::time, scenes.c_str(), world_->objectCount());
    std::cout << line << "\n";
}

}  // namespace furrow
