#include "platform/services/notice_toast.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace furrow {

NoticeToast* NoticeToast::Obtain() {
    World* world = World::Current();
    if (!world) return nullptr;
    if (auto* existing = world->FindObjectOfType<NoticeToast>()) return existing;
    GameObject* object = world->CreateGameObject("NoticeToast");
    world->DontDestroyOnLoad(object);
    auto* toast = object->AddComponent<NoticeToast>();
    toast->Build();
    return toast;
}

void NoticeToast::Build() {
    auto* background = gameObject()->AddComponent<Sprite>();
    background->anchorMin = background->anchorMax = glm::vec2(0.5f, 1.0f);
    background->pivot = glm::vec2(0.5f, 1.0f);
    background->anchoredPosition = glm::vec2(0.0f, -160.0f);
    background->size = glm::vec2(900.0f, 90.0f);
    background->color = glm::vec4(0.05f, 0.05f, 0.08f, 0.8f);
    background->cornerRadius = 20.0f;
    background->sortOrder = 1000;  // above every other HUD widget
    background_.Reset(background);

    GameObject* text = World::Current()->CreateGameObject("NoticeText", &transform());
    auto* label = text->AddComponent<Label>();
    label->StretchToParent();
    label->fontSize = 40.0f;
    label->color = glm::vec4(1.0f);
    label_.Reset(label);
    ApplyOpacity();
}

void NoticeToast::Show(const std::string& text) {
    text_ = text;
    age_ = 0.0f;
    showing_ = true;
    if (Label* label = label_.get()) label->text = text;
    ApplyOpacity();
}

float NoticeToast::opacity() const {
    if (!showing_) return 0.0f;
    if (age_ <= kHoldSeconds) return 1.0f;
    return std::clamp(1.0f - (age_ - kHoldSeconds) / kFadeSeconds, 0.0f, 1.0f);
}

void NoticeToast::Update() {
    if (!showing_) return;
    age_ += Time::unscaledDeltaTime;
    if (age_ >= kHoldSeconds + kFadeSeconds) showing_ = false;
    ApplyOpacity();
}

void NoticeToast::ApplyOpacity() {
    const float a = opacity();
    if (Sprite* bg = background_.get()) {
        bg->alpha = a;
        bg->visible = a > 0.0f;
    }
}

}  // namespace furrow
