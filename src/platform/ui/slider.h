#pragma once
#include "platform/ui/pressable.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace furrow {

// A horizontal slider: press anywhere on it to jump there, drag to change, release to end.
// Left/right while focused step by a tenth of the range (one for whole numbers).
//   { "type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.5, "wholeNumbers": false,
//     "fillColor": [..], "handleColor": [..], ...widget fields }
class Slider : public Selectable, public Pressable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    glm::vec4 fillColor{0.3f, 0.6f, 1.0f, 1.0f};
    glm::vec4 handleColor{1.0f};

    UiEvent<float> onValueChanged;
    UiEvent<bool> onPress;  // true when a press or drag begins, false when it ends

    static void Describe(FieldTable<Slider>& t);

    // Clamps (and rounds for whole numbers); notifies only when the value really changed.
    void SetValue(float newValue, bool notify = true);
    float normalizedValue() const;
    bool isDragging() const { return dragging_; }

    void Press(bool down) override;
    void OnPointerDown(glm::vec2 position) override;
    void OnPointerDrag(glm::vec2 position) override;
    void OnPointerUp(glm::vec2 position, bool inside) override;
    bool Navigate(NavDirection direction) override;
    void OnDisable() override;
    void CollectDraw(UiDrawList& list) const override;

private:
    void SetFromPointer(glm::vec2 position);
    bool dragging_ = false;
};

}  // namespace furrow
