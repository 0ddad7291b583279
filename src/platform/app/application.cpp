#include "platform/app/application.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "platform/app/fps_overlay.h"
#include "platform/app/frame_rate_meter.h"
#include "platform/app/picture_studio.h"
#include "platform/app/platform_backends.h"
#include "platform/app/script_runner.h"
#include "platform/app/state_dump.h"
#include "platform/content/content_checker.h"
#include "platform/content/resources.h"
#include "platform/prefs/data_directory.h"
#include "platform/prefs/prefs_store.h"
#include "platform/audio/audio_system.h"
#include "platform/input/window_system.h"
#include "platform/render/render_system.h"
#include "platform/services/plugins_bridge.h"
#include "platform/services/web_link.h"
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
    if (!options.content.empty() && !UseContentFolder(options.content)) return 2;
    if (options.checkContent) {
        const auto errors = ContentChecker::CheckAll(Resources::Root());
        for (const auto& e : errors) std::cerr << e << "\n";
        std::cout << (errors.empty() ? "content is fine\n" : std::to_string(errors.size()) + " content error(s)\n");
        return errors.empty() ? 0 : 1;
    }
    if (!options.renderPictures.empty()) return Application(std::move(options)).RenderPictures();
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

void Application::SetPictureSubjects(std::vector<std::string> names) { pictureSubjects_ = std::move(names); }

// The shop's pictures are drawn in a world of their own, with a store in memory: no saved
// game is read or touched.
int Application::RenderPictures() {
    prefs_ = PrefsStore::InMemory();
    PrefsStore::SetCurrent(prefs_.get());
    world_ = std::make_unique<World>();
    world_->SetPrefs(prefs_.get());
    AddPlatformSystems();
    if (!window_) {
        std::cerr << "furrow: --render-pictures draws with OpenGL and needs a window\n";
        return 1;
    }
    PictureStudio studio(*world_, *render_);
    const auto failures = studio.RenderAll(pictureSubjects_, options_.renderPictures);
    for (const auto& f : failures) std::cerr << "furrow: " << f << "\n";
    std::cout << (pictureSubjects_.size() - failures.size()) << " of " << pictureSubjects_.size() << " pictures drawn into "
              << options_.renderPictures << "\n";
    return failures.empty() ? 0 : 1;
}

bool Application::UseContentFolder(const std::string& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::cerr << "furrow: --content: there is no folder '" << folder << "'\n";
        return false;
    }
    Resources::SetRoot(folder);
    return true;
}

bool Application::Start() {
    if (!options_.content.empty() && !UseContentFolder(options_.content)) return false;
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
    storeNotice_ = notice;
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
    AddPlatformSystems();
    // In a window the script follows the wall clock, as the frames do.
    ScriptRunner::Clock clock;
    if (window_) clock = SteadySeconds;
    runner_ = world_->AddSystem(std::make_unique<ScriptRunner>(*world_, std::move(script), options_.dt, clock));
    QueueStartConditions();
    if (window_) {
        // The script runner closes each frame's input, after the window has fed its events.
        window_->SetAdvancesInputFrame(false);
        runner_->screenshotHandler = [this](const std::string& file) { return render_->SaveScreenshot(file); };
    }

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
    // The player learns in the game itself that the old save was kept aside, and where,
    // so they can report it; the toast outlives scene changes.
    if (!storeNotice_.empty()) PluginsBridge::NotifyLasting(storeNotice_);
    if (window_) FpsOverlay::Create(*world_);
    return true;
}

// --hour and --weather wait, like the script's own commands, until the game has a clock.
void Application::QueueStartConditions() {
    if (options_.hour) {
        ScriptEvent hour;
        hour.verb = ScriptEvent::Verb::Hour;
        hour.value = *options_.hour;
        runner_->QueueTesterCommand(hour);
    }
    if (options_.weather) {
        ScriptEvent weather;
        weather.verb = ScriptEvent::Verb::Weather;
        weather.code = *options_.weather;
        runner_->QueueTesterCommand(weather);
    }
}

void Application::AddPlatformSystems() {
    PlatformBackends::Systems systems;
    if (!options_.headless) {
        try {
            systems = PlatformBackends::AddWindowed(*world_, options_.width, options_.height);
        } catch (const std::exception& e) {
            std::cerr << "furrow: no window (" << e.what() << "); running headless instead.\n";
            options_.headless = true;
            Log::SetLevel(LogLevel::Warning);
        }
    }
    if (!systems.render) systems = PlatformBackends::AddHeadless(*world_, options_.width, options_.height);
    window_ = systems.window;
    render_ = systems.render;
    if (window_) world_->AddSystem(std::make_unique<FrameRateMeter>(SteadySeconds));
    world_->AddSystem(AudioSystem::Create(options_.headless));
    // Bots and tests never open a browser.
    if (options_.headless) WebLink::SetDryRun(true);
}

double Application::SteadySeconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// Headless runs use the fixed frame time; the window runs on the wall clock. A frame quicker
// than the shortest step (a light scene without vsync) waits out the rest, so game time
// keeps to the clock instead of running ahead of it.
float Application::NextFrameTime() {
    constexpr double kShortestFrame = 0.0005;
    if (options_.headless) return options_.dt;
    double now = SteadySeconds();
    if (lastFrameClock_ >= 0 && now - lastFrameClock_ < kShortestFrame) {
        std::this_thread::sleep_for(std::chrono::duration<double>(kShortestFrame - (now - lastFrameClock_)));
        now = SteadySeconds();
    }
    const double dt = lastFrameClock_ < 0 ? options_.dt : now - lastFrameClock_;
    lastFrameClock_ = now;
    return static_cast<float>(std::clamp(dt, kShortestFrame, 0.1));
}

// Frame time so far, as the script counts it: frames × dt headless, the wall clock in a
// window (however fast the machine draws).
double Application::RunSeconds(long framesRun) const {
    if (!window_ || runStartedAt_ < 0.0) return static_cast<double>(framesRun) * options_.dt;
    return SteadySeconds() - runStartedAt_;
}

bool Application::ShouldStop(long framesRun) const {
    if (runner_ && runner_->quitRequested()) return true;
    if (window_ && window_->quitRequested()) return true;
    if (options_.frames) return framesRun >= *options_.frames;
    if (options_.seconds) return RunSeconds(framesRun) >= *options_.seconds - 1e-9;
    return false;
}

int Application::Run() {
    long frames = 0;
    runStartedAt_ = SteadySeconds();
    while (!ShouldStop(frames)) {
        world_->Step(NextFrameTime());
        ++frames;
        // A headless run with no script and no budget ends after its first frame.
        if (options_.headless && !options_.frames && !options_.seconds && options_.script.empty()) break;
    }
    if (runner_) runner_->ReportUnfinished();
    int code = runner_ && runner_->errors() > 0 ? 1 : 0;
    if (!options_.dumpState.empty() && !StateDump::WriteFile(*world_, options_.dumpState)) code = 1;
    if (!options_.screenshot.empty()) {
        if (!window_) {
            Log::Warning("--screenshot needs the window; none saved");
        } else if (!render_->SaveScreenshot(options_.screenshot)) {
            code = 1;
        }
    }
    PrintSummary(frames);
    return code;
}

void Application::PrintSummary(long framesRun) const {
    if (!options_.headless) return;
    std::string scenes;
    for (const Scene* s : world_->loadedScenes()) scenes += (scenes.empty() ? "" : ", ") + s->name();
    char line[256];
    std::snprintf(line, sizeof line, "Furrow ran %ld frames (%.2f s of game time) headless; scenes: %s; %zu objects.",
                  framesRun, Time::time, scenes.c_str(), world_->objectCount());
    std::cout << line << "\n";
}

}  // namespace furrow
