#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#include <unistd.h>

#include <cstdlib>

#include <gtest/gtest.h>
#endif

namespace furrow::testing {

// Tests that open a window hold one of these for the window's whole life. The X client
// libraries, D-Bus and Mesa's driver (unloaded before the leak check, so its frames cannot
// even be named) keep allocations to process exit; the leak checker is told to ignore what
// is allocated meanwhile. Leaks of the game's own code are checked by the headless tests,
// which make the same objects.
//
// Mesa's rasteriser threads also outlive the window, and the leak checker's exit-time scan
// (which stops every thread) can crash on them. So a program that opened a window ends
// with the test verdict just before that scan; ctest runs each test in a process of its
// own, so only the windowed tests skip it.
class LeakCheckPause {
public:
    LeakCheckPause() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
        static const bool registered = std::atexit(EndWithVerdict) == 0;
        (void)registered;
#endif
    }
    ~LeakCheckPause() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    LeakCheckPause(const LeakCheckPause&) = delete;
    LeakCheckPause& operator=(const LeakCheckPause&) = delete;

private:
#if defined(__SANITIZE_ADDRESS__)
    static void EndWithVerdict() { _exit(::testing::UnitTest::GetInstance()->Passed() ? 0 : 1); }
#endif
};

}  // namespace furrow::testing
