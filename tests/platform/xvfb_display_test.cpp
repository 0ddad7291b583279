#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/xvfb_display.h"

namespace furrow::testing {
namespace {

// The private X server of the windowed tests must not start over when a test closes its
// window and no other is open: while it resets, the next test's window cannot connect. A
// server that starts over also forgets what its last client left on the root window, which
// is what this looks at.
TEST(XvfbDisplay, KeepsRunningWhenItsLastClientLeaves) {
    XvfbDisplay display;
    if (!display.running()) GTEST_SKIP() << display.why();
    Display* first = XOpenDisplay(nullptr);
    ASSERT_NE(first, nullptr);
    const Atom mark = XInternAtom(first, "FURROW_TEST_MARK", False);
    const std::string value = "still here";
    XChangeProperty(first, DefaultRootWindow(first), mark, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(value.data()), static_cast<int>(value.size()));
    XSync(first, False);
    XCloseDisplay(first);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the server notices the client has gone

    Display* second = XOpenDisplay(nullptr);
    ASSERT_NE(second, nullptr) << "the server takes a new client";
    const Atom kept = XInternAtom(second, "FURROW_TEST_MARK", True);
    ASSERT_NE(kept, static_cast<Atom>(None)) << "the server started over";
    Atom type = None;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(second, DefaultRootWindow(second), kept, 0, 64, False, XA_STRING, &type, &format, &items, &left,
                       &data);
    ASSERT_NE(data, nullptr) << "the server started over";
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), items), value);
    XFree(data);
    XCloseDisplay(second);
}

}  // namespace
}  // namespace furrow::testing
