#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace furrow {

class Label;
class Sprite;

// The toast above the dashboard that shows the latest notice: fully visible for a while,
// then fading out, 2.5 s in all (real time, so it also fades in a paused game). A new
// notice replaces the one shown and starts the time again. The text breaks into lines at
// spaces (and at '\n') to fit the toast's width; the toast grows upwards to hold them.
class NoticeToast : public Component {
public:
    static constexpr float kHoldSeconds = 2.0f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kFontSize = 40.0f;

    // The toast of the current world, made (kept across scene loads) on first use; null
    // without a world.
    static NoticeToast* Obtain();

    // holdSeconds: how long it stays fully visible before it fades.
    void Show(const std::string& text, float holdSeconds = kHoldSeconds);
    bool isShowing() const { return showing_; }
    const std::string& text() const { return text_; }
    // The text as shown, broken into lines.
    const std::string& lines() const { return lines_; }
    // The text's size and the box around it, in reference pixels.
    float fontSize() const;
    glm::vec2 boxSize() const;
    // 1 while held, falling to 0 over the fade.
    float opacity() const;

    void Update() override;

private:
    void Build();
    void FitText();
    void ApplyOpacity();

    Ref<Sprite> background_;
    Ref<Label> label_;
    std::string text_;
    std::string lines_;
    float age_ = 0.0f;
    float hold_ = kHoldSeconds;
    bool showing_ = false;
};

}  // namespace furrow
