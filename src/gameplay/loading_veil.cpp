/*
 * Drives the alpha of one widget over the screen: Show sets it at once, FadeOut lowers it to zero
 * and deactivates the widget, and FadeInToMenu raises it and then loads the next scene. Both fades
 * are tasks that advance frame by frame. FadeOut keeps fading_ up while it runs, so a caller
 * polling FadeOutDue does not start a second one.
 */
#include "gameplay/loading_veil.h"

#include <algorithm>

#include "core/level.h"
#include "platform/content/resources.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

namespace furrow {

namespace {
constexpr float kVeilFadeSeconds = 1.0f;
constexpr float kMenuFadeStep = 1.0f / LoadingVeil::kMenuFadeFrames;
constexpr const char* kLoadScene = "LoadGameplay";
constexpr const char* kGameplayScene = "Gameplay";
}  // namespace

void LoadingVeil::Show(float alpha) {
    Widget* veil = load_transition.get();
    if (!veil) return;
    veil->gameObject()->SetActive(true);
    veil->alpha = alpha;
}

Task LoadingVeil::FadeOut() {
    fading_ = true;
    Widget* veil = load_transition.get();
    const float from = veil ? veil->alpha : 0.0f;
    for (float elapsed = 0.0f; elapsed < kVeilFadeSeconds;) {
        co_await NextFrame();
        elapsed += Time::unscaledDeltaTime;
        // Read afresh after each wait, since the widget may have gone meanwhile.
        if (Widget* w = load_transition.get()) w->alpha = from * (1.0f - std::min(elapsed / kVeilFadeSeconds, 1.0f));
    }
    if (Widget* w = load_transition.get()) {
        w->alpha = 0.0f;
        w->gameObject()->SetActive(false);
    }
    fade_to_transparent = false;
    fading_ = false;
}

bool LoadingVeil::BeginLeaving() {
    if (leaving_) return false;
    leaving_ = true;
    return true;
}

Task LoadingVeil::FadeInToMenu() {
    Show(0.0f);
    float elapsed = 0.0f;
    for (int frame = 0; frame < kMenuFadeFrames; ++frame) {
        if (Widget* w = load_transition.get()) w->alpha = std::min(elapsed, 1.0f);
        elapsed += kMenuFadeStep;
        co_await NextFrame();
    }
    // The loop's twentieth and last frame shows about 0.95, so full cover is set here, before the
    // scene changes.
    if (Widget* w = load_transition.get()) w->alpha = 1.0f;
    Level::loadGame = 0;
    // Until the game has its menu scenes, leaving starts the game afresh.
    World::Current()->sceneManager().LoadSceneAsync(Resources::SceneExists(kLoadScene) ? kLoadScene : kGameplayScene);
}

}  // namespace furrow
