#include "platform/app/command_line.h"

#include <cstdint>
#include <stdexcept>

namespace furrow {

namespace {
double ParseNumber(const std::string& option, const std::string& text) {
    size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || text.empty()) throw std::invalid_argument(option + " expects a number, got '" + text + "'");
    return value;
}

long ParseWhole(const std::string& option, const std::string& text, long minimum) {
    const double value = ParseNumber(option, text);
    if (value != static_cast<double>(static_cast<long>(value)) || value < static_cast<double>(minimum)) {
        throw std::invalid_argument(option + " expects a whole number of at least " + std::to_string(minimum) +
                                    ", got '" + text + "'");
    }
    return static_cast<long>(value);
}
}  // namespace

std::string CommandLine::Usage() {
    return "Usage: furrow [options]\n"
           "  --headless            run without a window or sound device, with a fixed frame time\n"
           "  --data-dir DIR        keep the saved game in DIR (default $XDG_DATA_HOME/furrow)\n"
           "  --seed N              seed of the game's random numbers (default 0)\n"
           "  --dt SECONDS          frame time of a headless run (default 0.016667)\n"
           "  --scene NAME          first scene (default: the intro; e.g. Gameplay)\n"
           "  --frames N            stop after N frames\n"
           "  --seconds S           stop after S seconds of frame time\n"
           "  --script FILE         play scripted input (one '<t> <verb> <args>' event a line)\n"
           "  --dump-state FILE     write a JSON state dump when the run ends\n"
           "  --screenshot FILE     save a PNG of the last frame (window only)\n"
           "  --size WxH            window size (default 1280x720)\n"
           "  --check-content       check every content file and exit (non-zero on errors)\n"
           "  --help                show this list\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        if (a == "--headless") cl.headless = true;
        else if (a == "--data-dir") cl.dataDir = value();
        else if (a == "--seed") cl.seed = static_cast<uint32_t>(ParseWhole(a, value(), 0));
        else if (a == "--dt") {
            cl.dt = static_cast<float>(ParseNumber(a, value()));
            if (!(cl.dt > 0.0f && cl.dt <= 1.0f)) throw std::invalid_argument("--dt expects seconds between 0 and 1");
        } else if (a == "--scene") cl.scene = value();
        else if (a == "--frames") cl.frames = ParseWhole(a, value(), 0);
        else if (a == "--seconds") {
            cl.seconds = ParseNumber(a, value());
            if (*cl.seconds < 0) throw std::invalid_argument("--seconds expects a duration of at least 0");
        } else if (a == "--script") cl.script = value();
        else if (a == "--dump-state") cl.dumpState = value();
        else if (a == "--screenshot") cl.screenshot = value();
        else if (a == "--check-content") cl.checkContent = true;
        else if (a == "--size") {
            const std::string& text = value();
            const size_t x = text.find('x');
            if (x == std::string::npos) throw std::invalid_argument("--size expects WIDTHxHEIGHT, got '" + text + "'");
            cl.width = static_cast<int>(ParseWhole(a, text.substr(0, x), 64));
            cl.height = static_cast<int>(ParseWhole(a, text.substr(x + 1), 64));
        } else if (a == "--help" || a == "-h") cl.help = true;
        else throw std::invalid_argument("unknown option '" + a + "' (see --help)");
    }
    if (cl.frames && cl.seconds) throw std::invalid_argument("give --frames or --seconds, not both");
    return cl;
}

}  // namespace furrow
