#include "platform/ui/imgui_ui_backend.h"

#include <SDL.h>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <vector>

#include "imgui.h"
#include "imgui_internal.h"
#include "imgui_impl_opengl3.h"
#include "platform/render/render_device.h"
#include "platform/scene/log.h"
#include "platform/ui/localization.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_rounded_rect_mesh.h"

namespace furrow {

namespace {

constexpr float kAtlasPixelSize = 40.0f;  // drawn larger or smaller by scaling
// Latin, Latin-1, Latin Extended-A/B and general punctuation: every language of the table.
const ImWchar kLatinRanges[] = {0x0020, 0x024F, 0x2000, 0x206F, 0};
// Glyphs the HUD needs before any text asks for them (the notice for too little money).
constexpr const char* kBuiltInTexts[] = {"金额不足"};

std::string FirstExisting(std::initializer_list<const char*> files) {
    for (const char* f : files) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(f, ec)) return f;
    }
    return {};
}

ImU32 ToImColor(const glm::vec4& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }
ImVec2 ToWindow(glm::vec2 p, float scale) { return ImVec2(p.x * scale, p.y * scale); }

// Straight pieces per quarter circle of that radius: as many as ImGui's own rounded corners have.
int CornerSegments(const ImDrawList& list, float radius) {
    constexpr int kQuarterSamples = IM_DRAWLIST_ARCFAST_SAMPLE_MAX / 4;
    const int step = ImClamp(IM_DRAWLIST_ARCFAST_SAMPLE_MAX / list._CalcCircleAutoSegmentCount(radius), 1, kQuarterSamples);
    return (kQuarterSamples + step - 1) / step;
}

// Keeps the triangles of a draw call in whole groups of six after a shape of ImGui's own,
// so the rectangle pairs that follow are seen as rectangles.
void PadToPairs(ImDrawList& list) {
    if (list.CmdBuffer.empty() || list.CmdBuffer.back().ElemCount % 6 == 0) return;
    list.PrimReserve(3, 0);
    const ImDrawIdx last = static_cast<ImDrawIdx>(list._VtxCurrentIdx - 1);
    for (int i = 0; i < 3; ++i) list.PrimWriteIdx(last);
}

}  // namespace

struct ImGuiUiBackend::Impl {
    SDL_GLContext context = nullptr;  // the one ImGui's GL objects were made in
    std::vector<ImWchar> cjkRanges;
    bool fontsDirty = false;
    UiRoundedRectMesh rounded;  // kept to reuse its storage
};

std::string ImGuiUiBackend::LatinFontFile() {
    return FirstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
}

std::string ImGuiUiBackend::CjkFontFile() {
    return FirstExisting({"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
                          "/usr/share/fonts-droid-fallback/truetype/DroidSansFallbackFull.ttf"});
}

ImGuiUiBackend::ImGuiUiBackend() : impl_(std::make_unique<Impl>()) {
    impl_->context = SDL_GL_GetCurrentContext();
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the game writes no files of its own accord
    io.LogFilename = nullptr;
    ImGui_ImplOpenGL3_Init("#version 330 core");
    for (const char* text : kBuiltInTexts) glyphs_.AddText(text);
    for (const std::string& text : Localization::AllTexts()) glyphs_.AddText(text);
    BuildFonts();
}

ImGuiUiBackend::~ImGuiUiBackend() {
    // The device's context may already be gone when the render system went first; then the
    // GL objects went with it and only the CPU side is left to free.
    if (SDL_GL_GetCurrentContext() == impl_->context && impl_->context) ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
}

void ImGuiUiBackend::BuildFonts() {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    const std::string latin = LatinFontFile();
    const std::string cjk = CjkFontFile();
    ImFont* font = latin.empty() ? nullptr : io.Fonts->AddFontFromFileTTF(latin.c_str(), kAtlasPixelSize, nullptr, kLatinRanges);
    if (!font) {
        static bool warned = false;
        if (!warned) Log::Warning("HUD font DejaVuSans.ttf not found (fonts-dejavu-core); using ImGui's built-in font");
        warned = true;
        ImFontConfig config;
        config.SizePixels = kAtlasPixelSize;
        io.Fonts->AddFontDefault(&config);
    }
    const std::vector<uint32_t> ranges = glyphs_.Ranges();
    impl_->cjkRanges.assign(ranges.begin(), ranges.end());  // ImGui keeps the pointer until it builds
    if (!cjk.empty() && impl_->cjkRanges.size() > 1) {
        ImFontConfig merge;
        merge.MergeMode = true;
        io.Fonts->AddFontFromFileTTF(cjk.c_str(), kAtlasPixelSize, &merge, impl_->cjkRanges.data());
    }
    io.Fonts->Build();
    impl_->fontsDirty = true;
}

void ImGuiUiBackend::EnsureGlyphs(const UiDrawList& list) {
    bool added = false;
    for (const UiDrawCommand& c : list.commands()) {
        if (c.kind == UiDrawCommand::Kind::Text) added |= glyphs_.AddText(c.text);
    }
    if (added) BuildFonts();
    if (impl_->fontsDirty) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
        impl_->fontsDirty = false;
    }
}

void ImGuiUiBackend::AddRect(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 colour, float rounding) {
    const float radius = UiRoundedRectMesh::FitRadius({min.x, min.y}, {max.x, max.y}, rounding);
    if (rounding < 0.5f || radius < 0.5f || !(list.Flags & ImDrawListFlags_AntiAliasedFill)) {
        // Square, or too small for its corners: ImGui's own shape.
        list.AddRectFilled(min, max, colour, rounding);
        PadToPairs(list);
        return;
    }
    UiRoundedRectMesh& mesh = impl_->rounded;
    mesh.Build({min.x, min.y}, {max.x, max.y}, radius, CornerSegments(list, radius));
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    const float alpha = static_cast<float>((colour >> IM_COL32_A_SHIFT) & 0xFF);
    list.PrimReserve(static_cast<int>(mesh.indices().size()), static_cast<int>(mesh.vertices().size()));
    const ImDrawIdx first = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    for (const UiMeshVertex& v : mesh.vertices()) {
        const ImU32 a = static_cast<ImU32>(std::lround(alpha * v.alpha));
        list.PrimWriteVtx(ImVec2(v.position.x, v.position.y), uv, (colour & ~IM_COL32_A_MASK) | (a << IM_COL32_A_SHIFT));
    }
    for (uint16_t index : mesh.indices()) list.PrimWriteIdx(static_cast<ImDrawIdx>(first + index));
}

void ImGuiUiBackend::Draw(RenderDevice& device, const UiDrawList& list, float scale, int width, int height) {
    EnsureGlyphs(list);
    ImGui_ImplOpenGL3_NewFrame();
    // The list is in screen pixels already: ImGui draws them one to one.
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    io.DeltaTime = 1.0f / 60.0f;  // ImGui animates nothing of ours; it only wants a positive step
    ImGui::NewFrame();
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    ImFont* font = ImGui::GetFont();
    for (const UiDrawCommand& c : list.commands()) {
        const ImVec2 min = ToWindow(c.rect.min, scale);
        const ImVec2 max = ToWindow(c.rect.max, scale);
        switch (c.kind) {
            case UiDrawCommand::Kind::Rect:
                AddRect(*dl, min, max, ToImColor(c.color), c.cornerRadius * scale);
                break;
            case UiDrawCommand::Kind::Image: {
                const uintptr_t texture = c.texture          ? device.NativeTexture(*c.texture)
                                          : c.renderTexture ? device.NativeTexture(*c.renderTexture)
                                                            : 0;
                if (texture == 0) break;
                dl->AddImage(reinterpret_cast<ImTextureID>(texture), min, max, ImVec2(c.uv0.x, c.uv0.y),
                             ImVec2(c.uv1.x, c.uv1.y), ToImColor(c.color));
                break;
            }
            case UiDrawCommand::Kind::Text: {
                const float size = c.fontSize * scale;
                const float wrapWidth = c.layout.wrap ? max.x - min.x : 0.0f;
                const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrapWidth, c.text.c_str());
                float x = min.x;
                if (c.layout.align == TextAlign::Center) x = (min.x + max.x - extent.x) * 0.5f;
                if (c.layout.align == TextAlign::Right) x = max.x - extent.x;
                float y = (min.y + max.y - extent.y) * 0.5f;
                if (c.layout.valign == VerticalAlign::Top) y = min.y;
                if (c.layout.valign == VerticalAlign::Bottom) y = max.y - extent.y;
                dl->AddText(font, size, ImVec2(x, y), ToImColor(c.color), c.text.c_str(), nullptr, wrapWidth);
                break;
            }
        }
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace furrow
