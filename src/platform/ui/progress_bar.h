#pragma once
#include "platform/ui/widget.h"

namespace furrow {

// A bar filled from the left by `fill` (0..1): fuel, loading, harvest progress.
// The widget colour is the background.
//   { "type": "ProgressBar", "fill": 0.5, "fillColor": [0.2,0.8,0.2,1], "cornerRadius": 6, ... }
class ProgressBar : public Widget {
public:
    float fill = 0.0f;
    glm::vec4 fillColor{0.25f, 0.75f, 0.3f, 1.0f};
    float cornerRadius = 0.0f;

    static void Describe(FieldTable<ProgressBar>& t);
    void SetFill(float value);
    // The fill as drawn: clamped to 0..1 (NaN reads as empty).
    float clampedFill() const;

    void CollectDraw(UiDrawList& list) const override;
};

}  // namespace furrow
