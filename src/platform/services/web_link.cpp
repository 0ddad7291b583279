/*
 * Checks a web address and starts xdg-open on it as a separate process. Open gets its arguments
 * from BuildArgv, which yields them only when IsAllowed accepts the address, then either records
 * the address in a dry run or hands the arguments to Spawn. The dry-run switch and the list of
 * opened addresses are shared by the whole process.
 */
#include "platform/services/web_link.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/scene/log.h"

extern char** environ;

namespace furrow {

namespace {
bool g_dryRun = false;
std::vector<std::string> g_opened;

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    const size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// Printable ASCII only: no spaces, controls (newlines, escapes), DEL or raw non-ASCII bytes
// (which could hide C1 controls); a real address percent-encodes those.
bool AllPrintableAscii(const std::string& text) {
    // As unsigned char, bytes from 0x80 up compare above 0x7F instead of turning negative.
    for (unsigned char c : text) {
        if (c <= 0x20 || c >= 0x7F) return false;
    }
    return true;
}

// Something after "scheme://" that can start a host name.
bool HasHost(const std::string& url, size_t schemeLength) {
    if (url.size() <= schemeLength) return false;
    const char first = url[schemeLength];
    return first != '/' && first != '?' && first != '#';
}
}  // namespace

bool WebLink::IsAllowed(const std::string& url) {
    if (url.empty() || url.size() > kMaxLength || !AllPrintableAscii(url)) return false;
    if (StartsWithNoCase(url, "https://")) return HasHost(url, 8);
    if (StartsWithNoCase(url, "http://")) return HasHost(url, 7);
    return false;
}

std::optional<std::vector<std::string>> WebLink::BuildArgv(const std::string& url) {
    if (!IsAllowed(url)) return std::nullopt;
    return std::vector<std::string>{"xdg-open", url};
}

bool WebLink::Open(const std::string& url) {
    const auto argv = BuildArgv(url);
    if (!argv) {
        Log::Warning("refused to open a link that is not a plain http(s) address");
        return false;
    }
    if (g_dryRun) {
        g_opened.push_back(url);
        Log::Info("would open " + url);
        return true;
    }
    if (!Spawn(*argv)) return false;
    // Reached only after a successful start, so a failed one leaves no entry.
    g_opened.push_back(url);
    return true;
}

bool WebLink::Spawn(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    // The pointers refer to the strings in argv, which must outlive the spawn call; the argument
    // list has to end in a null pointer.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so strerror takes that and not errno.
    const int error = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (error != 0) {
        Log::Warning(std::string("could not start xdg-open: ") + std::strerror(error));
        return false;
    }
    // xdg-open hands the address to the browser and exits; reap it without blocking the game.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, so it is retried on EINTR; any other result ends the
        // thread.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

void WebLink::SetDryRun(bool dryRun) { g_dryRun = dryRun; }

const std::vector<std::string>& WebLink::OpenedUrls() { return g_opened; }

}  // namespace furrow
