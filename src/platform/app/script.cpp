/*
 * Reads a script of timed input into a list of ScriptEvents ordered by time. Load fetches the
 * file, Parse cuts the text into lines and words, and a LineParser turns the words of one line
 * into one event, picking a Parse method by the verb. A line that breaks the rules throws a
 * ScriptError that names the file and line, so no partly read script is returned.
 */
#include "platform/app/script.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/app/key_names.h"
#include "platform/input/input.h"

namespace furrow {

namespace {
// Cuts at runs of white space, so tabs, repeated spaces and a trailing carriage return leave no
// empty words.
std::vector<std::string> Split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::string Join(const std::vector<std::string>& words, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) out += (out.empty() ? "" : " ") + words[i];
    return out;
}

bool IsWholeDecimal(const std::string& text) {
    // all_of is true for empty text, hence the separate test. A sign is refused, so negative
    // numbers don't get through.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The axes the game reads, with the values a device can give them.
struct AxisRange {
    const char* name;
    float lowest, highest;
};
// ParseAxis uses the table to match names, to limit values and to list the axes in its error
// message; names match exactly, letter case included.
constexpr AxisRange kAxes[] = {
    {"Horizontal", -1.0f, 1.0f}, {"Vertical", -1.0f, 1.0f}, {"CamX", -1.0f, 1.0f}, {"CamY", -1.0f, 1.0f},
    {"tilt", -1.0f, 1.0f},       {"Mouse X", -10000.0f, 10000.0f}, {"Mouse Y", -10000.0f, 10000.0f},
    {"Clutch", 0.0f, 1.0f},
};

std::string Fixed(float v) {
    std::ostringstream out;
    // The stream's default format gives '-1' where std::to_string would give '-1.000000', which
    // reads better in error messages.
    out << v;
    return out.str();
}

// Parses the words of one line, where w_[0] is the time, w_[1] the verb and the arguments start at
// w_[2]. It keeps only a reference to the file name, so the name must outlive the parser.
class LineParser {
public:
    LineParser(const std::string& file, int line, std::vector<std::string> words)
        : file_(file), line_(line), w_(std::move(words)) {}

    ScriptEvent Parse() {
        ScriptEvent e;
        e.line = line_;
        if (w_.size() < 2) Fail("expected '<seconds> <verb> ...'");
        // No sign is allowed, so a time can't be negative.
        if (!Script::IsPlainDecimal(w_[0], false)) Fail("'" + w_[0] + "' is not a time in seconds (a plain decimal such as 1.5)");
        e.time = std::stod(w_[0]);
        if (e.time > kLongestScript) Fail("'" + w_[0] + "' is later than a run can last");
        const std::string& verb = w_[1];
        if (verb == "key") ParseKey(e);
        else if (verb == "press" || verb == "hold" || verb == "release") ParseWidget(e, verb);
        else if (verb == "touch") ParseTouch(e);
        else if (verb == "axis") ParseAxis(e);
        else if (verb == "dump" || verb == "screenshot") ParseFile(e, verb);
        else if (verb == "quit") {
            Count(2, 2, "quit takes no arguments");
            e.verb = ScriptEvent::Verb::Quit;
        } else if (verb == "hour") ParseHour(e);
        else if (verb == "weather") ParseWeather(e);
        else if (verb == "set") ParseSet(e);
        else if (verb == "teleport") ParseTeleport(e);
        else Fail("unknown verb '" + verb + "'");
        return e;
    }

private:
    static constexpr double kLongestScript = 1e7;  // seconds: about four months

    // Never returns, so the code after a check can rely on what was checked.
    [[noreturn]] void Fail(const std::string& problem) const {
        throw ScriptError(file_ + ":" + std::to_string(line_) + ": " + problem);
    }
    // The limits include the time and the verb: 'press <widget>' needs 3 words.
    void Count(size_t minimum, size_t maximum, const std::string& usage) const {
        if (w_.size() < minimum || w_.size() > maximum) Fail(usage);
    }
    // A plain decimal between lowest and highest (both included).
    float Number(size_t index, float lowest, float highest) const {
        const std::string& word = w_[index];
        if (!Script::IsPlainDecimal(word, true)) Fail("'" + word + "' is not a number (a plain decimal such as -0.5)");
        const double v = std::stod(word);
        // Compared as a double, before the cast to float can round the value into range.
        if (v < lowest || v > highest) {
            Fail("'" + word + "' is out of range (" + Fixed(lowest) + " to " + Fixed(highest) + ")");
        }
        return static_cast<float>(v);
    }
    int Whole(size_t index, int lowest, int highest, const std::string& what) const {
        const std::string& word = w_[index];
        // The length test comes before std::stoi: nine digits reach at most 999999999, which fits
        // a 32-bit int, so the conversion can't overflow.
        if (!IsWholeDecimal(word) || word.size() > 9 || std::stoi(word) < lowest || std::stoi(word) > highest) {
            Fail(what + " must be a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest) +
                 ", found '" + word + "'");
        }
        return std::stoi(word);
    }
    void ParseKey(ScriptEvent& e) const {
        if (w_.size() < 4 || (w_[2] != "down" && w_[2] != "up")) Fail("expected 'key down|up <KEY>'");
        e.verb = w_[2] == "down" ? ScriptEvent::Verb::KeyDown : ScriptEvent::Verb::KeyUp;
        // Key names may have spaces ("Left Shift"); a known name followed by more words is a
        // line with words too many, not a key of that longer name.
        const std::string whole = Join(w_, 3, w_.size());
        if (auto key = KeyNames::Canonical(whole)) {
            // Stores the canonical spelling, not the one in the script.
            e.name = *key;
            return;
        }
        // Drops words from the right until a key is found: for 'key down W now', 'W now' is
        // unknown but 'W' is a key, so 'now' is reported as the extra word.
        for (size_t end = w_.size() - 1; end > 3; --end) {
            if (auto key = KeyNames::Canonical(Join(w_, 3, end))) {
                Fail("unexpected '" + Join(w_, end, w_.size()) + "' after the key '" + *key + "'");
            }
        }
        Fail("unknown key '" + whole + "' (keys are named as the window names them: W, Escape, Left Shift, F3)");
    }
    void ParseWidget(ScriptEvent& e, const std::string& verb) const {
        Count(3, 3, "expected '" + verb + " <widget>'");
        e.verb = verb == "press" ? ScriptEvent::Verb::Press
                 : verb == "hold" ? ScriptEvent::Verb::Hold : ScriptEvent::Verb::Release;
        e.name = w_[2];
    }
    void ParseTouch(ScriptEvent& e) const {
        Count(6, 6, "expected 'touch <id> down|move|up <x> <y>'");
        e.verb = ScriptEvent::Verb::Touch;
        e.touchId = Whole(2, 0, Script::kMaxTouches - 1, "a touch id");
        if (w_[3] == "down") e.touchPhase = 0;
        else if (w_[3] == "move") e.touchPhase = 1;
        else if (w_[3] == "up") e.touchPhase = 2;
        else Fail("expected down, move or up, found '" + w_[3] + "'");
        // A position is required for all three phases, up included.
        e.x = Number(4, 0.0f, static_cast<float>(kReferenceWidth));
        e.y = Number(5, 0.0f, static_cast<float>(kReferenceHeight));
    }
    void ParseAxis(ScriptEvent& e) const {
        if (w_.size() < 4) Fail("expected 'axis <name> <value>'");
        e.verb = ScriptEvent::Verb::Axis;
        // Axis names may have spaces ("Mouse X"); the value is the one word after the name.
        for (const AxisRange& axis : kAxes) {
            // Tries ever longer names: in '1 axis Mouse X 5', end 3 gives 'Mouse' and end 4 gives
            // 'Mouse X', which matches and leaves w_[4] as the value.
            for (size_t end = 3; end < w_.size(); ++end) {
                if (Join(w_, 2, end) != axis.name) continue;
                if (end + 1 != w_.size()) Fail("expected one value after the axis '" + std::string(axis.name) + "'");
                e.name = axis.name;
                e.value = Number(end, axis.lowest, axis.highest);
                return;
            }
        }
        std::string known;
        for (const AxisRange& axis : kAxes) known += (known.empty() ? "" : ", ") + std::string(axis.name);
        Fail("unknown axis '" + Join(w_, 2, w_.size() - 1) + "' (the axes are " + known + ")");
    }
    void ParseFile(ScriptEvent& e, const std::string& verb) const {
        Count(3, 3, "expected '" + verb + " <file>'");
        e.verb = verb == "dump" ? ScriptEvent::Verb::Dump : ScriptEvent::Verb::Screenshot;
        e.name = w_[2];
    }
    void ParseHour(ScriptEvent& e) const {
        Count(3, 3, "expected 'hour <0 to 24>'");
        e.verb = ScriptEvent::Verb::Hour;
        e.value = Number(2, 0.0f, 24.0f);
        if (e.value >= 24.0f) e.value = 0.0f;  // midnight either way
    }
    void ParseWeather(ScriptEvent& e) const {
        Count(3, 3, "expected 'weather <code>'");
        e.verb = ScriptEvent::Verb::Weather;
        e.code = Whole(2, 0, Script::kMaxWeatherCode, "a weather code");
    }
    void ParseSet(ScriptEvent& e) const {
        Count(4, 4, "expected 'set <key> <value>'");
        e.verb = ScriptEvent::Verb::Set;
        const std::string& key = w_[2];
        const bool plain = std::all_of(key.begin(), key.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
        });
        if (!plain) Fail("a preference key is letters, digits and '_', found '" + key + "'");
        e.name = key;
        // Kept as text; being one word, it can't contain spaces.
        e.text = w_[3];
    }
    void ParseTeleport(ScriptEvent& e) const {
        Count(4, 5, "expected 'teleport <x> <z> [yaw]'");
        e.verb = ScriptEvent::Verb::Teleport;
        e.x = Number(2, -Script::kMaxTeleportDistance, Script::kMaxTeleportDistance);
        e.z = Number(3, -Script::kMaxTeleportDistance, Script::kMaxTeleportDistance);
        // hasYaw tells an omitted yaw from a yaw of 0; the angle travels in value.
        e.hasYaw = w_.size() == 5;
        if (e.hasYaw) e.value = Number(4, -360.0f, 360.0f);
    }

    const std::string& file_;
    int line_;
    std::vector<std::string> w_;
};
}  // namespace

Script Script::Parse(const std::string& text, const std::string& fileName) {
    Script script;
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are skipped, so errors give the line's real place
        // in the text.
        ++lineNumber;
        // A '#' starts a comment anywhere in a line, even inside a word, so names and values can't
        // contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        auto words = Split(line);
        if (words.empty()) continue;
        script.events_.push_back(LineParser(fileName, lineNumber, std::move(words)).Parse());
    }
    // Lines may be in any time order. The sort is stable, so events with equal times keep their
    // file order: a key down and a key up both at 2 stay down, then up.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return script;
}

// Plain decimals only, so a script reads the same to a person and to the game.
bool Script::IsPlainDecimal(const std::string& text, bool signAllowed) {
    size_t i = 0;
    if (signAllowed && i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    // A point needs digits on both sides: '1.' fails here for its missing fraction, and '.5' fails
    // below for its missing whole part.
    if (i < text.size() && text[i] == '.') {
        ++i;
        size_t fraction = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++fraction;
        if (fraction == 0) return false;
    }
    // Leftover text fails too, which rules out '1e3' and '0x10'.
    return digits > 0 && i == text.size();
}

Script Script::Load(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw ScriptError(file + ": cannot read the script");
    std::ostringstream text;
    // An empty file gives empty text and so a script without events.
    text << in.rdbuf();
    return Parse(text.str(), file);
}

}  // namespace furrow
