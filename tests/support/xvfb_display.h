#pragma once
#include <string>

namespace furrow::testing {

// A private X server for tests that open a window: started on a free display number with
// software OpenGL, stopped (by its own process id) when the object goes.
class XvfbDisplay {
public:
    XvfbDisplay();
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool running() const { return pid_ > 0; }
    const std::string& why() const { return why_; }

private:
    int pid_ = -1;
    std::string why_;
};

}  // namespace furrow::testing
