/*
 * Reports the machine's memory, processors, graphics figures and language. Memory and processor
 * counts are read at each call, while the graphics figures are two globals that stay 0 until
 * SetGraphics stores them. The language comes from the environment, cut down to a short code.
 */
#include "platform/input/system_info.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <thread>

namespace furrow {

namespace {
int g_shaderLevel = 0;
int g_graphicsMemory = 0;
}  // namespace

int SystemInfo::systemMemorySize() { return SDL_GetSystemRAM(); }
int SystemInfo::graphicsMemorySize() { return g_graphicsMemory; }
int SystemInfo::graphicsShaderLevel() { return g_shaderLevel; }
// hardware_concurrency may return 0 when the count is unknown; callers get at least 1.
int SystemInfo::processorCount() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

void SystemInfo::SetGraphics(int shaderLevel, int memoryMB) {
    g_shaderLevel = shaderLevel;
    g_graphicsMemory = memoryMB;
}

std::string SystemInfo::LanguageFromLocale(const std::string& locale) {
    // Letters are taken up to the first other character, so "pt_BR.UTF-8" gives "pt" and "de:en"
    // gives "de".
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "C" and "POSIX" name no language.
    if (code.size() < 2 || code.size() > 3 || code == "posix") return "en";
    return code;
}

std::string SystemInfo::systemLanguage() {
    // The usual precedence of the locale variables; LANGUAGE may list several ("de:en").
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset.
        if (value && *value) return LanguageFromLocale(value);
    }
    return "en";
}

}  // namespace furrow
