#include "platform/scene/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace furrow {
namespace {

std::atomic<LogLevel> g_level{LogLevel::Info};
std::atomic<int> g_errorCount{0};
std::mutex g_outputMutex;  // keeps lines whole if a loader thread ever logs

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Quiet: break;
    }
    return "log";
}

}  // namespace

void Log::SetLevel(LogLevel level) { g_level = level; }

LogLevel Log::Level() { return g_level; }

void Log::Debug(const std::string& message) { Write(LogLevel::Debug, message); }
void Log::Info(const std::string& message) { Write(LogLevel::Info, message); }
void Log::Warning(const std::string& message) { Write(LogLevel::Warning, message); }
void Log::Error(const std::string& message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, const std::string& message) {
    if (level == LogLevel::Quiet) return;  // a threshold, not a level to write at
    // Errors are counted even when the output is silenced so quiet tests still see them.
    if (level == LogLevel::Error) ++g_errorCount;
    if (static_cast<int>(level) < static_cast<int>(g_level.load())) return;
    std::lock_guard<std::mutex> lock(g_outputMutex);
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
}

int Log::ErrorCount() { return g_errorCount; }

}  // namespace furrow
