#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace furrow {

// A list of handlers a widget calls when something happens to it (a press, a new value).
// Handlers run in the order they were added. A handler may add further handlers while the
// event runs; those are called from the next Invoke on.
template <class... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;

    void AddListener(Handler handler) { handlers_.push_back(std::move(handler)); }
    void RemoveAllListeners() { handlers_.clear(); }
    size_t listenerCount() const { return handlers_.size(); }

    void Invoke(Args... args) const {
        // A copy: a handler may change the list (or the widget) while we call it.
        const std::vector<Handler> handlers = handlers_;
        for (const Handler& h : handlers) {
            if (h) h(args...);
        }
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace furrow
