#pragma once

namespace furrow {

class RenderDevice;
class UiDrawList;

// How the HUD's draw list becomes pixels: Dear ImGui over the OpenGL device in a window,
// nothing headless (NullUiRenderer). The UiSystem builds the list the same way for both.
class UiRenderer {
public:
    virtual ~UiRenderer() = default;
    // Draws the list on the device's screen, bound at its full size of width × height pixels;
    // canvasScale = screen pixels per canvas pixel.
    virtual void Draw(RenderDevice& device, const UiDrawList& list, float canvasScale, int width, int height) = 0;
};

}  // namespace furrow
