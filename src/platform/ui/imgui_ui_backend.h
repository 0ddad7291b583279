#pragma once
#include <memory>
#include <string>

#include "platform/ui/glyph_set.h"

namespace furrow {

class UiDrawList;

// Draws the HUD's draw list with Dear ImGui into an SDL window's OpenGL context. Only the
// drawing and the font atlas use ImGui; presses go through the UiSystem's own hit test.
// The font is DejaVuSans for Latin text, merged with the CJK glyphs of
// DroidSansFallbackFull that the game's texts use; a text with new glyphs rebuilds the atlas.
class ImGuiUiBackend {
public:
    ImGuiUiBackend(void* sdlWindow, void* glContext);
    ~ImGuiUiBackend();
    ImGuiUiBackend(const ImGuiUiBackend&) = delete;
    ImGuiUiBackend& operator=(const ImGuiUiBackend&) = delete;

    // One SDL event (const SDL_Event*); never consumes it (the game's input sees every event).
    bool HandleEvent(const void* sdlEvent);
    // Draws the list; canvasScale = window pixels per canvas pixel.
    void Draw(const UiDrawList& list, float canvasScale);

    // Where the fonts come from (empty when the package is not installed).
    static std::string LatinFontFile();
    static std::string CjkFontFile();

private:
    void BuildFonts();
    void EnsureGlyphs(const UiDrawList& list);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    GlyphSet glyphs_;
};

}  // namespace furrow
