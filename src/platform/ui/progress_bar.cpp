/*
 * Draws a horizontal bar as two rectangles, the background and the filled part over it; the stored
 * fill stays as given and is clamped only when read.
 */
#include "platform/ui/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "platform/content/component_registry.h"
#include "platform/ui/ui_draw_list.h"

namespace furrow {

void ProgressBar::Describe(FieldTable<ProgressBar>& t) {
    DescribeBase(t);
    t.Field("fill", &ProgressBar::fill)
        .Field("fillColor", &ProgressBar::fillColor)
        .Field("cornerRadius", &ProgressBar::cornerRadius);
}

void ProgressBar::SetFill(float value) { fill = value; }

// NaN is tested first because clamping works by comparisons, which NaN fails.
float ProgressBar::clampedFill() const { return std::isnan(fill) ? 0.0f : std::clamp(fill, 0.0f, 1.0f); }

void ProgressBar::CollectDraw(UiDrawList& list) const {
    const float radius = cornerRadius * childMapping().scale.x;
    list.AddRect(rect(), TintedColor(color), radius);
    const float f = clampedFill();
    if (f <= 0.0f) return;
    UiRect filled = rect();
    // A bar 200 wide with fill 0.25 gets a filled part 50 wide.
    filled.max.x = filled.min.x + filled.size().x * f;
    list.AddRect(filled, TintedColor(fillColor), radius);
}

FURROW_REGISTER_COMPONENT(ProgressBar)

}  // namespace furrow
