/*
 * Runs the HUD's frame: lays out the widgets, turns touches into calls on controls, moves the key
 * focus and gathers the draw list. LateFrame does the first three in that order, and FrameDrawList
 * then reuses that layout for drawing. The painter's order kept in order_ serves them all: drawn
 * front to back, hit-tested from the end, and stepped through by Next and Previous. Controls and
 * widgets are held through Ref, so each use first checks that the object is still there.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_renderer.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/widget.h"

namespace furrow {

namespace {

// Keys that move the focus. The d-pad names are SDL's game controller button names.
struct NavKey {
    const char* key;
    NavDirection direction;
    bool takesFocus;  // also works when nothing has the focus yet
};
constexpr NavKey kNavKeys[] = {
    {"Up", NavDirection::Up, false},       {"Down", NavDirection::Down, false},
    {"Left", NavDirection::Left, false},   {"Right", NavDirection::Right, false},
    {"Pad Up", NavDirection::Up, true},    {"Pad Down", NavDirection::Down, true},
    {"Pad Left", NavDirection::Left, true}, {"Pad Right", NavDirection::Right, true},
};
constexpr const char* kSubmitKeys[] = {"Return", "Keypad Enter", "Pad A"};

// Next and Previous have no vector here; MoveFocus handles them by list order before it gets this
// far.
glm::vec2 DirectionVector(NavDirection d) {
    switch (d) {
        case NavDirection::Up: return {0.0f, -1.0f};  // canvas y points down
        case NavDirection::Down: return {0.0f, 1.0f};
        case NavDirection::Left: return {-1.0f, 0.0f};
        case NavDirection::Right: return {1.0f, 0.0f};
        default: return {0.0f, 0.0f};
    }
}

}  // namespace

UiSystem::UiSystem() = default;
// Defined here, where ui_renderer.h is included: destroying the unique_ptr member needs the
// complete UiRenderer, which the header only forward-declares.
UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Current() {
    World* world = World::Current();
    return world ? world->GetSystem<UiSystem>() : nullptr;
}

// ---------------------------------------------------------------- canvas

float UiSystem::CanvasScaleFor(int width, int height) {
    if (width <= 0 || height <= 0) return 1.0f;
    // The smaller ratio wins, so the 1920×1080 reference area fits whole. A 2560×1080 window gives
    // min(1.33, 1) = 1 and a canvas of 2560×1080; 1280×1024 gives min(0.667, 0.948) = 0.667 and a
    // canvas of 1920×1536.
    return std::min(static_cast<float>(width) / kReferenceWidth, static_cast<float>(height) / kReferenceHeight);
}

void UiSystem::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    const float scale = CanvasScaleFor(width, height);
    const glm::vec2 size = glm::vec2(static_cast<float>(width), static_cast<float>(height)) / scale;
    // The overlay calls this for each frame it draws, so an unchanged size must return here or the
    // layout would be thrown away every time.
    if (scale == canvasScale_ && size == canvasSize_) return;
    canvasScale_ = scale;
    canvasSize_ = size;
    // No frame has the number -1, so the next EnsureLayout lays out again even if this frame
    // already had its layout.
    layoutFrame_ = -1;
}

// ---------------------------------------------------------------- layout

void UiSystem::Layout() {
    order_.clear();
    if (World* world = World::Current()) {
        for (Widget* w : UiLayout::Run(*world, canvasSize_)) order_.emplace_back(w);
    }
    layoutFrame_ = Time::frameCount;
}

void UiSystem::EnsureLayout() {
    if (layoutFrame_ != Time::frameCount) Layout();
}

// Widgets whose Ref has become null since the layout are left out, so callers get only live
// pointers. Use the list at once and don't keep it.
std::vector<Widget*> UiSystem::drawOrder() const {
    std::vector<Widget*> list;
    for (const auto& ref : order_) {
        if (Widget* w = ref.get()) list.push_back(w);
    }
    return list;
}

const UiDrawList& UiSystem::BuildDrawList() {
    Layout();
    return FrameDrawList();
}

// Refills and returns the one shared drawList_, so the result holds only until the next call.
const UiDrawList& UiSystem::FrameDrawList() {
    EnsureLayout();
    drawList_.Clear();
    for (Widget* w : drawOrder()) {
        // The shown flag dates from the last layout, while activeInHierarchy is asked now: an
        // object switched off after the layout is still skipped.
        if (w->shownInHierarchy() && w->gameObject()->activeInHierarchy()) w->CollectDraw(drawList_);
    }
    return drawList_;
}

// ---------------------------------------------------------------- pointer

Widget* UiSystem::WidgetAtCanvas(glm::vec2 canvasPoint) {
    Layout();  // widgets may have moved since the frame's layout
    const std::vector<Widget*> order = drawOrder();
    // Later widgets draw on top, so walking backwards finds the topmost one first.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Widget* w = *it;
        if (w->shownInHierarchy() && w->gameObject()->activeInHierarchy() && w->CapturesPointer() &&
            w->rect().Contains(canvasPoint)) {
            return w;
        }
    }
    return nullptr;
}

Widget* UiSystem::WidgetAt(glm::vec2 inputPoint) { return WidgetAtCanvas(InputToCanvas(inputPoint)); }

bool UiSystem::IsPointerOverWidget(glm::vec2 inputPoint) { return WidgetAt(inputPoint) != nullptr; }

// Only the topmost capturing widget counts. A plain panel or a control that refuses input hides
// whatever lies beneath it, and the press reaches no control.
Selectable* UiSystem::ControlAtCanvas(glm::vec2 canvasPoint) {
    auto* control = dynamic_cast<Selectable*>(WidgetAtCanvas(canvasPoint));
    return control && control->acceptsInput() ? control : nullptr;
}

void UiSystem::PointerDown(int pointerId, glm::vec2 inputPoint) {
    PointerUp(pointerId, inputPoint);  // a lost release must not leave a control held
    const glm::vec2 at = InputToCanvas(inputPoint);
    Selectable* control = ControlAtCanvas(at);
    if (!control) return;
    SetFocus(nullptr);  // pointing hands the arrow keys back to driving
    captured_[pointerId] = Ref<Selectable>(control);
    control->OnPointerDown(at);
}

void UiSystem::PointerMove(int pointerId, glm::vec2 inputPoint) {
    auto it = captured_.find(pointerId);
    if (it == captured_.end()) return;
    // The captured control keeps getting drags even after the pointer has left its rectangle.
    if (Selectable* control = it->second.get()) control->OnPointerDrag(InputToCanvas(inputPoint));
}

void UiSystem::PointerUp(int pointerId, glm::vec2 inputPoint) {
    auto it = captured_.find(pointerId);
    if (it == captured_.end()) return;
    // Copied and erased before the control is called, so the capture is already over when
    // OnPointerUp runs.
    Ref<Selectable> ref = it->second;
    captured_.erase(it);
    Selectable* control = ref.get();
    if (!control) return;
    Layout();
    const glm::vec2 at = InputToCanvas(inputPoint);
    // A control that was hidden during the press still hears of the release, but as one outside
    // it.
    const bool inside = control->shownInHierarchy() && control->rect().Contains(at);
    control->OnPointerUp(at, inside);
}

void UiSystem::FeedTouches() {
    for (const Touch& t : Input::touches()) {
        switch (t.phase) {
            case TouchPhase::Began:
                touchesDown_.insert(t.fingerId);
                PointerDown(t.fingerId, t.position);
                break;
            case TouchPhase::Moved: PointerMove(t.fingerId, t.position); break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended:
                // Down and up within one frame (a quick click) still presses what it hit.
                if (!touchesDown_.count(t.fingerId)) PointerDown(t.fingerId, t.position);
                PointerUp(t.fingerId, t.position);
                touchesDown_.erase(t.fingerId);
                break;
            case TouchPhase::Canceled:
                // An infinite point stays infinite on the canvas and lies in no rectangle, so the
                // control is let go with inside = false.
                PointerUp(t.fingerId, glm::vec2(std::numeric_limits<float>::infinity()));
                touchesDown_.erase(t.fingerId);
                break;
        }
    }
}

// ---------------------------------------------------------------- navigation

Selectable* UiSystem::focused() const {
    Selectable* f = focused_.get();
    // The stored focus is not cleared while its control refuses input; it counts again once the
    // control accepts input.
    return f && f->acceptsInput() ? f : nullptr;
}

void UiSystem::SetFocus(Selectable* control) {
    // The old control is told first, so focusing the same control again ends with it focused.
    if (Selectable* old = focused_.get()) old->SetFocused(false);
    focused_.Reset(control);
    if (control) control->SetFocused(true);
}

void UiSystem::SetNavigationScope(GameObject* root) {
    navigationScope_.Reset(root);
    // Reads focused_ directly, so a control outside the scope loses the focus even while it
    // refuses input. Lifting the scope with null leaves the focus alone.
    Selectable* f = focused_.get();
    if (root && f && !f->gameObject()->transform().IsChildOf(&root->transform())) SetFocus(nullptr);
}

std::vector<Selectable*> UiSystem::NavigableControls() {
    EnsureLayout();
    const GameObject* scope = navigationScope_.get();
    std::vector<Selectable*> list;
    for (Widget* w : drawOrder()) {
        auto* s = dynamic_cast<Selectable*>(w);
        if (!s || !s->navigable || !s->acceptsInput()) continue;
        if (scope && !s->gameObject()->transform().IsChildOf(&scope->transform())) continue;
        list.push_back(s);
    }
    return list;
}

bool UiSystem::MoveFocus(NavDirection direction) {
    const std::vector<Selectable*> controls = NavigableControls();
    if (controls.empty()) {
        SetFocus(nullptr);
        return false;
    }
    Selectable* current = focused();
    if (!current) {
        SetFocus(direction == NavDirection::Previous ? controls.back() : controls.front());
        return true;
    }
    // The focused control is offered the direction first; if it returns true, the focus stays
    // under its command and the search below is skipped.
    if (current->Navigate(direction)) return true;
    if (direction == NavDirection::Next || direction == NavDirection::Previous) {
        const auto it = std::find(controls.begin(), controls.end(), current);
        const auto index = static_cast<long>(it == controls.end() ? 0 : it - controls.begin());
        const long n = static_cast<long>(controls.size());
        const long step = direction == NavDirection::Next ? 1 : -1;
        // Adding n before the second % keeps the index from going negative: with n = 3, Previous
        // from 0 gives (-1 + 3) % 3 = 2, the last control.
        SetFocus(controls[static_cast<size_t>(((index + step) % n + n) % n)]);
        return true;
    }
    // The nearest control ahead, preferring ones in line over ones off to the side.
    const glm::vec2 dir = DirectionVector(direction);
    const glm::vec2 from = current->rect().center();
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : controls) {
        if (s == current) continue;
        const glm::vec2 d = s->rect().center() - from;
        const float ahead = glm::dot(d, dir);
        // Skips controls behind or level with this one, measured between centres.
        if (ahead <= 0.5f) continue;
        const float aside = std::abs(d.x * dir.y - d.y * dir.x);
        // Sideways distance costs double. Going Right, a control at offset (100, 0) scores 100 and
        // one at (60, 40) scores 60 + 2 · 40 = 140, so the one in line wins though it is farther
        // away. On a tie the earlier in draw order stays.
        const float score = ahead + 2.0f * aside;
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    if (!best) return false;
    SetFocus(best);
    return true;
}

bool UiSystem::Submit() {
    Selectable* f = focused();
    if (!f) return false;
    f->Submit();
    return true;
}

void UiSystem::HandleNavigationKeys() {
    if (!navigationEnabled) return;
    if (tabNavigates && Input::GetKeyDown("Tab")) {
        const bool back = Input::GetKey("Left Shift") || Input::GetKey("Right Shift");
        MoveFocus(back ? NavDirection::Previous : NavDirection::Next);
    }
    for (const NavKey& k : kNavKeys) {
        // focused() is asked anew for each key, so an arrow pressed in the same frame as Tab
        // already moves from the control Tab chose.
        if (Input::GetKeyDown(k.key) && (k.takesFocus || focused())) MoveFocus(k.direction);
    }
    // Submit comes after the moves, so it acts on the control that has the focus at the end of
    // them.
    for (const char* key : kSubmitKeys) {
        if (Input::GetKeyDown(key)) Submit();
    }
}

// ---------------------------------------------------------------- frame

void UiSystem::LateFrame() {
    Layout();
    // Touches go before keys: a press on a control clears the focus, so arrow keys and Enter in
    // the same frame no longer act on the old one.
    FeedTouches();
    HandleNavigationKeys();
}

// Empty because drawing happens in the overlay that AttachRenderer adds to the render system.
void UiSystem::Render() {}

}  // namespace furrow
