/*
 * Records notices and toasts in function-local state and passes their text to the world's toast.
 * Notify sends a notice through both lists, the log, the toast and then the listeners, while
 * ShowToast touches only the toast list and the toast.
 */
#include "platform/services/plugins_bridge.h"

#include "platform/scene/log.h"
#include "platform/services/notice_toast.h"

namespace furrow {

namespace {
struct State {
    std::vector<std::string> notices;
    std::vector<std::string> toasts;
    std::vector<std::function<void(const std::string&)>> listeners;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

namespace {
void Notify(const std::string& text, float holdSeconds) {
    S().notices.push_back(text);
    S().toasts.push_back(text);
    Log::Info("notice: " + text);
    // Obtain gives null without a world; the notice is still recorded, logged and sent to
    // listeners.
    if (NoticeToast* toast = NoticeToast::Obtain()) toast->Show(text, holdSeconds);
    const auto listeners = S().listeners;  // a listener may add another
    for (const auto& l : listeners) l(text);
}
}  // namespace

void PluginsBridge::NotifyText(const std::string& text) { Notify(text, NoticeToast::kHoldSeconds); }

void PluginsBridge::NotifyLasting(const std::string& text) { Notify(text, kLastingSeconds); }

void PluginsBridge::AddNoticeListener(std::function<void(const std::string&)> listener) {
    // An empty std::function would throw when Notify calls it.
    if (listener) S().listeners.push_back(std::move(listener));
}

const std::vector<std::string>& PluginsBridge::NoticesShown() { return S().notices; }

void PluginsBridge::ShowToast(const std::string& text) {
    S().toasts.push_back(text);
    if (NoticeToast* toast = NoticeToast::Obtain()) toast->Show(text);
}

const std::vector<std::string>& PluginsBridge::ToastsShown() { return S().toasts; }

// References from NoticesShown and ToastsShown stay valid but see empty lists.
void PluginsBridge::Reset() { S() = State(); }

}  // namespace furrow
