#pragma once
#include <string>

namespace furrow {

// What the machine offers, for choosing a quality preset and the language.
class SystemInfo {
public:
    static int systemMemorySize();     // MB
    static int graphicsMemorySize();   // MB; 0 headless or unknown
    static int graphicsShaderLevel();  // 33 for OpenGL 3.3 core, 45 for 4.5...; 0 headless
    static int processorCount();
    // The locale's language as a lower-case code ("en", "de", "zh"), "en" if unset.
    static std::string systemLanguage();
    // Set when the render device is made (what its context reports).
    static void SetGraphics(int shaderLevel, int memoryMB);
    // Parses a locale string such as "de_DE.UTF-8" into "de".
    static std::string LanguageFromLocale(const std::string& locale);
};

}  // namespace furrow
