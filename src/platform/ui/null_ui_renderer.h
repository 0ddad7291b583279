#pragma once
#include "platform/ui/ui_renderer.h"

namespace furrow {

// The headless twin of the HUD's drawing: the draw list is built as in a window, then
// dropped.
class NullUiRenderer : public UiRenderer {
public:
    void Draw(RenderDevice&, const UiDrawList&, float, int, int) override {}
};

}  // namespace furrow
