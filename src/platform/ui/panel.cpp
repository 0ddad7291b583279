/*
 * Drives a panel's opening and closing. Show and Hide pick an animation by name, Play records it
 * and poses the panel, and Update advances it in unscaled time until Finish ends it. The name in
 * playing_ is the shared state: it selects both length and pose, and empty means idle. Drawing
 * then applies the panel's mapping and tint to an optional rim and the background.
 */
#include "platform/ui/panel.h"

#include <algorithm>
#include <cmath>

#include "platform/content/component_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "platform/scene/time.h"
#include "platform/ui/ui_draw_list.h"

namespace furrow {

namespace {
constexpr float kClosedScale = 0.85f;

float EaseOutCubic(float t) { return 1.0f - std::pow(1.0f - t, 3.0f); }
float EaseInCubic(float t) { return t * t * t; }
}  // namespace

void Panel::Describe(FieldTable<Panel>& t) {
    DescribeBase(t);
    t.Field("bottomSlide", &Panel::bottomSlide)
        .Field("startHidden", &Panel::startHidden)
        .Field("slideDistance", &Panel::slideDistance)
        .Field("cornerRadius", &Panel::cornerRadius)
        .Field("edgeColor", &Panel::edgeColor)
        .Field("edgeWidth", &Panel::edgeWidth);
}

// Play rejects a zero length, so playing_ never names an animation that would make progress() or
// Update divide by zero. A new animation needs a length here and a branch in ApplyPose.
float Panel::DurationOf(const std::string& animation) {
    if (animation == "panel_open" || animation == "panel_close") return 0.25f;
    if (animation == "bottom_slide") return 0.35f;
    if (animation == "bottom_slide_out") return 0.3f;
    return 0.0f;
}

void Panel::Awake() {
    if (startHidden) gameObject()->SetActive(false);
}

bool Panel::Play(const std::string& animation, float startFraction) {
    const float duration = DurationOf(animation);
    if (duration <= 0.0f) {
        Log::Warning("panel '" + gameObject()->name() + "': no animation named '" + animation + "'");
        return false;
    }
    playing_ = animation;
    const float start = std::clamp(startFraction, 0.0f, 1.0f);
    elapsed_ = start * duration;
    // Needs playing_ already set, and poses now rather than waiting for the next Update.
    ApplyPose(start);
    return true;
}

float Panel::progress() const {
    if (playing_.empty()) return 0.0f;
    return std::min(elapsed_ / DurationOf(playing_), 1.0f);
}

// Leaves the pose as it stands and does not invoke onAnimationStopped.
void Panel::StopAnimation() {
    playing_.clear();
    elapsed_ = 0.0f;
}

void Panel::Show(bool animated) {
    // Coming back during a hide: open from how far the close had gone, without a jump.
    const float closedFraction = hiding_ && !playing_.empty() ? progress() : 1.0f;
    hiding_ = false;
    gameObject()->SetActive(true);
    if (animated) {
        Play(bottomSlide ? "bottom_slide" : "panel_open", 1.0f - closedFraction);
    } else {
        StopAnimation();
        ResetPose();
    }
}

void Panel::Hide(bool animated) {
    // Under an inactive parent there is nothing to animate, but the panel's own flag is still
    // cleared so it stays hidden when the parent returns.
    if (!gameObject()->activeInHierarchy()) {
        gameObject()->SetActive(false);
        return;
    }
    if (!animated) {
        hiding_ = false;
        StopAnimation();
        gameObject()->SetActive(false);
        return;
    }
    hiding_ = true;
    Play(bottomSlide ? "bottom_slide_out" : "panel_close");
}

bool Panel::isShown() const { return gameObject()->activeInHierarchy() && !hiding_; }

void Panel::Update() {
    if (playing_.empty()) return;
    elapsed_ += Time::unscaledDeltaTime;
    const float duration = DurationOf(playing_);
    ApplyPose(std::min(elapsed_ / duration, 1.0f));
    if (elapsed_ >= duration) Finish();
}

void Panel::Finish() {
    // Copied because StopAnimation clears the name the listeners receive. They are called last, so
    // a handler can start another animation without it being wiped here.
    const std::string ended = playing_;
    StopAnimation();
    if (hiding_) {
        hiding_ = false;
        gameObject()->SetActive(false);  // OnDisable puts the pose back for the next show
    }
    onAnimationStopped.Invoke(ended);
}

void Panel::ApplyPose(float t) {
    // Each branch sets only what it animates, so leftovers from a replaced animation must go
    // first.
    ResetPose();
    if (playing_ == "panel_open") {
        const float e = EaseOutCubic(t);
        animScale = kClosedScale + (1.0f - kClosedScale) * e;
        animAlpha = e;
    } else if (playing_ == "panel_close") {
        const float e = EaseInCubic(t);
        animScale = 1.0f - (1.0f - kClosedScale) * e;
        animAlpha = 1.0f - e;
    } else if (playing_ == "bottom_slide") {
        animOffset.y = slideDistance * (1.0f - EaseOutCubic(t));
    } else if (playing_ == "bottom_slide_out") {
        animOffset.y = slideDistance * EaseInCubic(t);
    }
}

void Panel::ResetPose() {
    animScale = 1.0f;
    animAlpha = 1.0f;
    animOffset = glm::vec2(0.0f);
}

void Panel::OnDisable() {
    // Deactivated from outside (or at the end of a hide): the next activation starts clean.
    hiding_ = false;
    StopAnimation();
    ResetPose();
}

void Panel::CollectDraw(UiDrawList& list) const {
    const float scale = childMapping().scale.x;
    if (edgeColor.a > 0.0f && edgeWidth > 0.0f) {
        // The rim is a larger rounded rectangle under the panel: the panel covers all but its
        // edge (and a little of it shows through a see-through panel, lifting it a shade).
        const glm::vec2 grow(edgeWidth * scale);
        // The radius grows with the rim to keep it even around corners: radius 10, width 2 and
        // scale 1.5 give 18 outside and 15 inside.
        list.AddRect({rect().min - grow, rect().max + grow}, TintedColor(edgeColor), (cornerRadius + edgeWidth) * scale);
    }
    list.AddRect(rect(), TintedColor(color), cornerRadius * scale);
}

FURROW_REGISTER_COMPONENT(Panel)

}  // namespace furrow
