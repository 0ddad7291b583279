#pragma once
#include <memory>
#include <string>

#include "platform/ui/glyph_set.h"
#include "platform/ui/ui_renderer.h"

struct ImDrawList;
struct ImVec2;

namespace furrow {

// Draws the HUD's draw list with Dear ImGui's OpenGL 3 renderer on the OpenGL render
// device's context, which must be current when it is made and when it goes. Only the drawing
// and the font atlas use ImGui; presses go through the UiSystem's own hit test, so ImGui
// sees no events. Images come from the render device by their native names.
// The font is DejaVuSans for Latin text, merged with the CJK glyphs of
// DroidSansFallbackFull that the game's texts use; a text with new glyphs rebuilds the atlas.
class ImGuiUiBackend : public UiRenderer {
public:
    ImGuiUiBackend();
    ~ImGuiUiBackend() override;
    ImGuiUiBackend(const ImGuiUiBackend&) = delete;
    ImGuiUiBackend& operator=(const ImGuiUiBackend&) = delete;

    void Draw(RenderDevice& device, const UiDrawList& list, float canvasScale, int width, int height) override;

    // Where the fonts come from (empty when the package is not installed).
    static std::string LatinFontFile();
    static std::string CjkFontFile();

private:
    void BuildFonts();
    void EnsureGlyphs(const UiDrawList& list);
    // A filled rectangle of the HUD in window pixels, its corners rounded with that radius.
    void AddRect(ImDrawList& list, ImVec2 min, ImVec2 max, unsigned colour, float rounding);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    GlyphSet glyphs_;
};

}  // namespace furrow
