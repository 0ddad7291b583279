/*
 * Turns the program's arguments into a CommandLine. Parse walks the list once, and numeric text
 * goes through ParseNumber or ParseWhole, which check its form before converting it. Bad input is
 * refused by throwing std::invalid_argument, which Application::Main turns into a message, the
 * usage text and exit code 2. Options not given keep the defaults of the struct, and a repeated
 * option overwrites its earlier value.
 */
#include "platform/app/command_line.h"

#include <cstdint>
#include <stdexcept>

#include "platform/app/script.h"

namespace furrow {

namespace {
double ParseNumber(const std::string& option, const std::string& text) {
    // The form is checked first because std::stod alone stops at the first character that doesn't
    // fit and would read "12abc" as 12.
    if (!Script::IsPlainDecimal(text, true)) throw std::invalid_argument(option + " expects a number, got '" + text + "'");
    return std::stod(text);
}

// Checked before any cast, so a huge number is refused instead of overflowing.
constexpr long kLargestWhole = 1'000'000'000'000'000;

long ParseWhole(const std::string& option, const std::string& text, long minimum, long maximum = kLargestWhole) {
    const double value = ParseNumber(option, text);
    // The range tests come first, so the cast to long only sees a value that fits. The last test
    // refuses fractions: 30.5 becomes 30, which differs. Whole numbers up to kLargestWhole are
    // exact in a double, so the comparison can be trusted to tell them apart.
    if (value < static_cast<double>(minimum) || value > static_cast<double>(maximum) ||
        value != static_cast<double>(static_cast<long>(value))) {
        throw std::invalid_argument(option + " expects a whole number from " + std::to_string(minimum) + " to " +
                                    std::to_string(maximum) + ", got '" + text + "'");
    }
    return static_cast<long>(value);
}
}  // namespace

// The defaults and ranges are typed into the text by hand, so a change to the struct's defaults or
// to a limit in Parse has to be repeated here.
std::string CommandLine::Usage() {
    return "Usage: furrow [options]\n"
           "  --headless            run without a window or sound device, with a fixed frame time\n"
           "  --data-dir DIR        keep the saved game in DIR (default $XDG_DATA_HOME/furrow)\n"
           "  --content DIR         read the game's content from DIR (default: the content/ folder)\n"
           "  --seed N              seed of the game's random numbers (default 0)\n"
           "  --dt SECONDS          frame time of a headless run (default 0.016667)\n"
           "  --scene NAME          first scene (default: the intro; e.g. Gameplay)\n"
           "  --frames N            stop after N frames\n"
           "  --seconds S           stop after S seconds (frames x --dt headless, the clock in a window)\n"
           "  --script FILE         play scripted input (one '<t> <verb> <args>' event a line)\n"
           "  --dump-state FILE     write a JSON state dump when the run ends\n"
           "  --screenshot FILE     save a PNG of the last frame (window only)\n"
           "  --size WxH            window size (default 1280x720)\n"
           "  --hour H              set the game's clock to H (0 to 24) when play begins\n"
           "  --weather CODE        set the weather when play begins (0 to 9; 2, 3 and 9 are rain)\n"
           "  --check-content       check every content file and exit (non-zero on errors)\n"
           "  --render-pictures DIR draw every machine's shop picture as DIR/<name>.png at --size, and exit\n"
           "  --help                show this list\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i past it, so the loop doesn't read it as an option.
        // Whatever follows is taken, even text that starts with dashes.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        if (a == "--headless") cl.headless = true;
        else if (a == "--data-dir") cl.dataDir = value();
        else if (a == "--content") cl.content = value();
        else if (a == "--hour") {
            const std::string& text = value();
            const double hour = ParseNumber(a, text);
            if (!(hour >= 0.0 && hour <= 24.0)) throw std::invalid_argument("--hour expects 0 to 24, got '" + text + "'");
            // 24 is accepted but stored as 0, the same moment on the clock.
            cl.hour = hour >= 24.0 ? 0.0f : static_cast<float>(hour);
        } else if (a == "--weather") cl.weather = static_cast<int>(ParseWhole(a, value(), 0, Script::kMaxWeatherCode));
        else if (a == "--seed") cl.seed = static_cast<uint32_t>(ParseWhole(a, value(), 0, UINT32_MAX));
        else if (a == "--dt") {
            cl.dt = static_cast<float>(ParseNumber(a, value()));
            // Tested after the narrowing to float, so a number too small for a float, which
            // becomes 0, is refused too. With a frame time of 0 a headless run limited by
            // --seconds would never reach its end.
            if (!(cl.dt > 0.0f && cl.dt <= 1.0f)) throw std::invalid_argument("--dt expects seconds between 0 and 1");
        } else if (a == "--scene") cl.scene = value();
        else if (a == "--frames") cl.frames = ParseWhole(a, value(), 0);
        else if (a == "--seconds") {
            cl.seconds = ParseNumber(a, value());
            // 0 is allowed and ends the run before its first frame.
            if (*cl.seconds < 0) throw std::invalid_argument("--seconds expects a duration of at least 0");
        } else if (a == "--script") cl.script = value();
        else if (a == "--dump-state") cl.dumpState = value();
        else if (a == "--screenshot") cl.screenshot = value();
        else if (a == "--check-content") cl.checkContent = true;
        else if (a == "--render-pictures") cl.renderPictures = value();
        else if (a == "--size") {
            const std::string& text = value();
            const size_t x = text.find('x');
            // Must come before the split: npos + 1 wraps to 0, so without this test "800" would be
            // read as both width and height.
            if (x == std::string::npos) throw std::invalid_argument("--size expects WIDTHxHEIGHT, got '" + text + "'");
            // Splits at the first x: "1280x720" has it at index 4, giving "1280" and "720". Each
            // side must be a whole number from 64 to 16384.
            cl.width = static_cast<int>(ParseWhole(a, text.substr(0, x), 64, 16384));
            cl.height = static_cast<int>(ParseWhole(a, text.substr(x + 1), 64, 16384));
        } else if (a == "--help" || a == "-h") cl.help = true;
        else throw std::invalid_argument("unknown option '" + a + "' (see --help)");
    }
    // Tested after the loop, so the order of the two options doesn't matter.
    // Application::ShouldStop looks at frames first and would ignore the seconds if both were set.
    if (cl.frames && cl.seconds) throw std::invalid_argument("give --frames or --seconds, not both");
    return cl;
}

}  // namespace furrow
