#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace furrow::testing {

// Tests that open a window hold one of these for the window's whole life. The X client
// libraries, D-Bus and Mesa's driver (unloaded before the leak check, so its frames cannot
// even be named) keep allocations to process exit; the leak checker is told to ignore what
// is allocated meanwhile. Leaks of the game's own code are checked by the headless tests,
// which make the same objects.
class LeakCheckPause {
public:
    LeakCheckPause() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
    }
    ~LeakCheckPause() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    LeakCheckPause(const LeakCheckPause&) = delete;
    LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};

}  // namespace furrow::testing
