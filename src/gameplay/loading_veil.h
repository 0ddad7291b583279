#pragma once
#include "platform/scene/ref.h"
#include "platform/scene/task.h"
#include "platform/ui/widget.h"

namespace furrow {

// The loading veil over the screen: shown while the world is built, faded out over a
// second once the game is on, faded in over twenty frames when leaving for the menu.
class LoadingVeil {
public:
    Ref<Widget> load_transition;     // content: the veil, its alpha covers the screen
    bool fade_to_transparent = false;  // fade it out on the next frame

    static constexpr int kMenuFadeFrames = 20;

    void Show(float alpha);
    // A fade out is due and none runs yet.
    bool FadeOutDue() const { return fade_to_transparent && !fading_; }
    // Runs over the following frames (a task of the gameplay controller).
    Task FadeOut();
    // Once only: the first call starts leaving (true), later ones find it under way.
    bool BeginLeaving();
    // Counts frames, not seconds, so a paused game (time scale 0) still leaves; then the
    // scene "LoadGameplay" takes the player to the menu (while there is none, a fresh
    // "Gameplay" starts).
    Task FadeInToMenu();

private:
    bool fading_ = false;
    bool leaving_ = false;
};

}  // namespace furrow
