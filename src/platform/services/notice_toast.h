#pragma once
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace furrow {

class Label;
class Sprite;

// The toast at the bottom of the HUD that shows the latest notice: fully visible for a
// while, then fading out, 2.5 s in all (real time, so it also fades in a paused game).
// A new notice replaces the one shown and starts the time again.
class NoticeToast : public Component {
public:
    static constexpr float kHoldSeconds = 2.0f;
    static constexpr float kFadeSeconds = 0.5f;

    // The toast of the current world, made (kept across scene loads) on first use; null
    // without a world.
    static NoticeToast* Obtain();

    void Show(const std::string& text);
    bool isShowing() const { return showing_; }
    const std::string& text() const { return text_; }
    // 1 while held, falling to 0 over the fade.
    float opacity() const;

    void Update() override;

private:
    void Build();
    void ApplyOpacity();

    Ref<Sprite> background_;
    Ref<Label> label_;
    std::string text_;
    float age_ = 0.0f;
    bool showing_ = false;
};

}  // namespace furrow
