/*
 * Shows the frame rate on screen and lets a key toggle it. Create builds the box once, hidden;
 * each Update then checks the key and, while shown, has Refresh copy the FrameRateMeter's figures
 * into the label. The widgets are held as Refs and tested for null before use.
 */
#include "platform/app/fps_overlay.h"

#include <cstdio>

#include "platform/app/frame_rate_meter.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace furrow {

FpsOverlay* FpsOverlay::Create(World& world) {
    // A second call returns the first overlay, so the box isn't built twice.
    if (auto* existing = world.FindObjectOfType<FpsOverlay>()) return existing;
    GameObject* object = world.CreateGameObject("FpsOverlay");
    world.DontDestroyOnLoad(object);
    auto* overlay = object->AddComponent<FpsOverlay>();
    overlay->Build();
    return overlay;
}

void FpsOverlay::Build() {
    auto* background = gameObject()->AddComponent<Sprite>();
    background->anchorMin = background->anchorMax = glm::vec2(0.0f, 0.0f);
    background->pivot = glm::vec2(0.0f, 0.0f);
    background->anchoredPosition = glm::vec2(16.0f, 16.0f);
    background->size = glm::vec2(360.0f, 56.0f);
    background->color = glm::vec4(0.0f, 0.0f, 0.0f, 0.6f);
    background->cornerRadius = 10.0f;
    background->sortOrder = 1001;  // above the HUD and its notices
    // Must agree with shown_, which starts false; Update changes both together.
    background->visible = false;
    background_.Reset(background);

    GameObject* text = gameObject()->scene()->world().CreateGameObject("FpsText", &transform());
    auto* label = text->AddComponent<Label>();
    label->StretchToParent();
    label->fontSize = 32.0f;
    label->color = glm::vec4(0.8f, 1.0f, 0.6f, 1.0f);
    label_.Reset(label);
}

const std::string& FpsOverlay::text() const {
    // Static, because the function returns a reference and needs something that outlives the call
    // when the label is gone.
    static const std::string none;
    const Label* label = label_.get();
    return label ? label->text : none;
}

void FpsOverlay::Update() {
    if (Input::GetKeyDown("F3")) {
        shown_ = !shown_;
        if (Sprite* bg = background_.get()) bg->visible = shown_;
    }
    if (shown_) Refresh();
}

void FpsOverlay::Refresh() {
    Label* label = label_.get();
    if (!label) return;
    const FrameRateMeter* meter = gameObject()->scene()->world().GetSystem<FrameRateMeter>();
    char line[64];
    // Without a meter the line reads '0 fps   0.0 ms'; at a steady 60 it reads '60 fps   16.7 ms'.
    std::snprintf(line, sizeof line, "%.0f fps   %.1f ms", meter ? meter->framesPerSecond() : 0.0,
                  meter ? meter->frameMilliseconds() : 0.0);
    label->text = line;
}

}  // namespace furrow
