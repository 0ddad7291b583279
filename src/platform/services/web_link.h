#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace furrow {

// Opens a web page in the desktop browser (the game's "more games", privacy page...).
// Only http and https addresses without whitespace or control characters are opened; the
// address goes to xdg-open as one argument, started directly (no shell), so characters
// that mean something to a shell mean nothing here.
class WebLink {
public:
    static constexpr size_t kMaxLength = 2048;

    // False (and a log line) when the address is refused or the browser cannot be started.
    static bool Open(const std::string& url);
    static bool IsAllowed(const std::string& url);
    // The command line Open would start, or nothing for a refused address.
    static std::optional<std::vector<std::string>> BuildArgv(const std::string& url);

    // Headless runs and tests: record the addresses instead of starting a browser.
    static void SetDryRun(bool dryRun);
    static const std::vector<std::string>& OpenedUrls();

private:
    static bool Spawn(const std::vector<std::string>& argv);
};

}  // namespace furrow
