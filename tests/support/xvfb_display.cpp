#include "support/xvfb_display.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace furrow::testing {

namespace {
const char* kXvfb = "/usr/bin/Xvfb";
}

XvfbDisplay::XvfbDisplay() {
    if (access(kXvfb, X_OK) != 0) {
        why_ = "Xvfb is not installed";
        return;
    }
    // The lock file and socket tell which displays are taken.
    int display = 90 + static_cast<int>(getpid() % 50);
    for (int tries = 0; tries < 100; ++tries, ++display) {
        const std::string lock = "/tmp/.X" + std::to_string(display) + "-lock";
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
        if (!std::filesystem::exists(lock) && !std::filesystem::exists(socket)) break;
    }
    const std::string name = ":" + std::to_string(display);
    const pid_t pid = fork();
    if (pid == 0) {
        // The server goes with the test program, even when a test crashes it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        execl(kXvfb, kXvfb, name.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0) {
        why_ = "cannot start Xvfb";
        return;
    }
    pid_ = pid;
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
    for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!std::filesystem::exists(socket)) {
        why_ = "Xvfb did not come up on " + name;
        return;
    }
    setenv("DISPLAY", name.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
}

XvfbDisplay::~XvfbDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
}

}  // namespace furrow::testing
