#pragma once
#include <string>

#include "platform/ui/ui_event.h"
#include "platform/ui/widget.h"

namespace furrow {

// A group of widgets that opens and closes as one: the game's pop-up panels. It is also
// their animation player: Play("panel_open" | "panel_close" | "bottom_slide" |
// "bottom_slide_out") tweens its scale, fade and vertical offset in real time (so panels
// animate while the game is paused), and isAnimating()/onAnimationStopped tell when it is done.
//
// Show/Hide do the whole job: an animated Hide plays the closing animation and then
// deactivates the panel's object (a hidden panel is an inactive object); a Show during
// that hide cancels it and opens again from where the close had got to.
//   { "type": "Panel", "bottomSlide": false, "startHidden": false, "slideDistance": 1100,
//     "cornerRadius": 0, "edgeColor": [0, 0, 0, 0], "edgeWidth": 2,
//     ...widget fields; colour alpha 0 = no background }
// A visible edgeColor rims the panel, edgeWidth reference pixels wide, so a dark panel still
// shows its shape over a night scene as dark as itself.
class Panel : public Widget {
public:
    bool bottomSlide = false;
    bool startHidden = false;
    float slideDistance = 1100.0f;  // reference pixels below the resting place
    float cornerRadius = 0.0f;
    glm::vec4 edgeColor{0.0f};
    float edgeWidth = 2.0f;

    // The name of the animation that ended on its own (not one replaced by another Play).
    UiEvent<const std::string&> onAnimationStopped;

    Panel() { color = glm::vec4(0.0f); }

    static void Describe(FieldTable<Panel>& t);

    // Starts a named animation, from its beginning or partway (0..1 of its length), so an
    // opening can take over from a closing without a jump; false (and a warning) for an
    // unknown name.
    bool Play(const std::string& animation, float startFraction = 0.0f);
    void StopAnimation();
    bool isAnimating() const { return !playing_.empty(); }
    const std::string& currentAnimation() const { return playing_; }
    // How far the current animation has got, 0..1 (0 when none plays).
    float progress() const;
    // The resting pose: full size, opaque, in place.
    void ResetPose();

    void Show(bool animated = true);
    void Hide(bool animated = true);
    // Shown: active and not on the way out.
    bool isShown() const;
    bool isHiding() const { return hiding_; }

    static float DurationOf(const std::string& animation);  // seconds; 0 if unknown

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void CollectDraw(UiDrawList& list) const override;

private:
    void ApplyPose(float t);
    void Finish();

    std::string playing_;
    float elapsed_ = 0.0f;
    bool hiding_ = false;
};

}  // namespace furrow
