#include "platform/services/notice_toast.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace furrow {

namespace {
// The toast sits over the middle of the view just above the dashboard, between the minimap
// and the buttons on the right, and clear of the tutorial's panel when it grows upwards.
constexpr float kWidth = 600.0f;
constexpr float kAboveBottom = 284.0f;
constexpr float kPadding = 40.0f;
constexpr float kLineHeight = 1.25f;   // of the font size
constexpr float kMinFontSize = 20.0f;
// A glyph of the HUD font is on average about this share of the font size wide; the box is
// sized from it before anything is drawn (headless runs draw nothing and must agree).
constexpr float kGlyphWidth = 0.48f;

struct TextShape {
    int lines = 1;
    size_t longest = 0;  // characters of the longest line
};

TextShape ShapeOf(const std::string& text) {
    TextShape shape;
    size_t line = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++shape.lines;
            line = 0;
        } else if ((c & 0xC0) != 0x80) {
            // One character per UTF-8 lead byte; a CJK character is about two glyphs wide.
            line += c >= 0xE0 ? 2 : 1;
            shape.longest = std::max(shape.longest, line);
        }
    }
    return shape;
}

// The text broken at spaces into lines that fit the toast at the full font size; a word too
// long for a line has a line of its own (and the font shrinks to fit it).
std::string Wrapped(const std::string& text) {
    const auto perLine = static_cast<size_t>((kWidth - 2.0f * kPadding) / (kGlyphWidth * NoticeToast::kFontSize));
    std::string out;
    size_t line = 0;  // characters on the line being filled
    size_t start = 0;
    while (true) {
        const size_t end = std::min(text.find_first_of(" \n", start), text.size());
        const std::string word = text.substr(start, end - start);
        const size_t width = ShapeOf(word).longest;
        if (line > 0 && line + 1 + width > perLine) {
            out += '\n';
            line = 0;
        } else if (line > 0) {
            out += ' ';
            ++line;
        }
        out += word;
        line += width;
        if (end >= text.size()) break;
        if (text[end] == '\n') {
            out += '\n';
            line = 0;
        }
        start = end + 1;
    }
    return out;
}
}  // namespace

NoticeToast* NoticeToast::Obtain() {
    World* world = World::Current();
    if (!world) return nullptr;
    // The search returns only live toasts, so one that is inactive or being destroyed is passed
    // over and a new one is built.
    if (auto* existing = world->FindObjectOfType<NoticeToast>()) return existing;
    GameObject* object = world->CreateGameObject("NoticeToast");
    // Moved before Build, so the text object is created directly in the persistent scene through
    // its parent.
    world->DontDestroyOnLoad(object);
    auto* toast = object->AddComponent<NoticeToast>();
    toast->Build();
    return toast;
}

void NoticeToast::Build() {
    auto* background = gameObject()->AddComponent<Sprite>();
    background->anchorMin = background->anchorMax = glm::vec2(0.5f, 1.0f);
    background->pivot = glm::vec2(0.5f, 1.0f);
    background->anchoredPosition = glm::vec2(0.0f, -kAboveBottom);
    background->size = glm::vec2(kWidth, 90.0f);
    background->color = glm::vec4(0.05f, 0.05f, 0.08f, 0.8f);
    background->cornerRadius = 20.0f;
    background->sortOrder = 1000;  // above every other HUD widget
    background_.Reset(background);

    GameObject* text = World::Current()->CreateGameObject("NoticeText", &transform());
    auto* label = text->AddComponent<Label>();
    label->StretchToParent();
    label->fontSize = kFontSize;
    label->color = glm::vec4(1.0f);
    label_.Reset(label);
    ApplyOpacity();
}

void NoticeToast::Show(const std::string& text, float holdSeconds) {
    text_ = text;
    lines_ = Wrapped(text);
    age_ = 0.0f;
    hold_ = std::max(0.0f, holdSeconds);
    showing_ = true;
    if (Label* label = label_.get()) label->text = lines_;
    FitText();
    ApplyOpacity();
}

float NoticeToast::fontSize() const {
    const TextShape shape = ShapeOf(lines_);
    const float wanted = static_cast<float>(shape.longest) * kGlyphWidth * kFontSize + 2.0f * kPadding;
    if (wanted <= kWidth) return kFontSize;
    return std::max(kMinFontSize, kFontSize * (kWidth - 2.0f * kPadding) / (wanted - 2.0f * kPadding));
}

glm::vec2 NoticeToast::boxSize() const {
    const TextShape shape = ShapeOf(lines_);
    const float size = fontSize();
    const float width = static_cast<float>(shape.longest) * kGlyphWidth * size + 2.0f * kPadding;
    const float height = std::max(90.0f, static_cast<float>(shape.lines) * kLineHeight * size + kPadding);
    return {std::max(width, kWidth), height};
}

void NoticeToast::FitText() {
    if (Label* label = label_.get()) label->fontSize = fontSize();
    if (Sprite* bg = background_.get()) bg->size = boxSize();
}

float NoticeToast::opacity() const {
    if (!showing_) return 0.0f;
    if (age_ <= hold_) return 1.0f;
    return std::clamp(1.0f - (age_ - hold_) / kFadeSeconds, 0.0f, 1.0f);
}

void NoticeToast::Update() {
    if (!showing_) return;
    // Unscaled time keeps the toast running out while the game is paused or slowed.
    age_ += Time::unscaledDeltaTime;
    if (age_ >= hold_ + kFadeSeconds) showing_ = false;
    ApplyOpacity();
}

void NoticeToast::ApplyOpacity() {
    const float a = opacity();
    if (Sprite* bg = background_.get()) {
        bg->alpha = a;
        // Hides the box completely once the fade reaches zero.
        bg->visible = a > 0.0f;
    }
}

}  // namespace furrow
