#include "support/xvfb_display.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace furrow::testing {

namespace {
const char* kXvfb = "/usr/bin/Xvfb";

// The digits Xvfb writes when it is ready, or nothing after five seconds or on end of file.
std::string ReadDisplayNumber(int fd) {
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) continue;
        char c = 0;
        if (read(fd, &c, 1) != 1) break;
        if (c == '\n') return number;
        if (c >= '0' && c <= '9') number += c;
    }
    return {};
}
}  // namespace

XvfbDisplay::XvfbDisplay() {
    if (access(kXvfb, X_OK) != 0) {
        why_ = "Xvfb is not installed";
        return;
    }
    // Xvfb picks a free display itself and writes its number to the pipe once it accepts
    // connections: test programs started side by side never race for the same number.
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        why_ = "cannot make a pipe for Xvfb";
        return;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // The server goes with the test program, even when a test crashes it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(pipeFds[0]);
        const std::string fd = std::to_string(pipeFds[1]);
        // -noreset: the server would otherwise start over each time a test closes the last
        // window, and the next test's window could not connect while it does.
        execl(kXvfb, kXvfb, "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp", "-noreset",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    if (pid < 0) {
        close(pipeFds[0]);
        why_ = "cannot start Xvfb";
        return;
    }
    pid_ = pid;
    const std::string number = ReadDisplayNumber(pipeFds[0]);
    close(pipeFds[0]);
    if (number.empty()) {
        why_ = "Xvfb did not come up";
        return;
    }
    const std::string name = ":" + number;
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
