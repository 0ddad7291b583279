#pragma once
#include <string>

namespace furrow {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Quiet = 4 };

// The diagnostic log. Messages below the threshold are dropped; headless runs default to
// Warning so test and bot output stays readable. Output goes to stderr.
class Log {
public:
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    static void Debug(const std::string& message);
    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);
    static void Write(LogLevel level, const std::string& message);
    // Counts every message written at Error level since start (tests read it).
    static int ErrorCount();
};

}  // namespace furrow
