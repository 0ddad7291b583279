#pragma once
#include <functional>
#include <string>
#include <vector>

namespace furrow {

// The game's one-way line to the publisher layer. A notice is a short text ("金额不足")
// shown as a toast that fades after a few seconds; listeners hear every notice too. The
// notices shown so far go into the state dump.
class PluginsBridge {
public:
    static void NotifyText(const std::string& text);
    // A notice the player must not miss (it names a file to report): held on screen longer.
    static void NotifyLasting(const std::string& text);
    static constexpr float kLastingSeconds = 15.0f;
    static void AddNoticeListener(std::function<void(const std::string&)> listener);

    // Every notice since start (or the last Reset), oldest first.
    static const std::vector<std::string>& NoticesShown();

    // Shows a toast without counting it as a game notice (achievements use this).
    static void ShowToast(const std::string& text);
    // Every toast shown since start, notices included.
    static const std::vector<std::string>& ToastsShown();

    // Forgets notices, toasts and listeners (a new game world, tests).
    static void Reset();
};

}  // namespace furrow
