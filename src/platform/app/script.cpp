#include "platform/app/script.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace furrow {

namespace {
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

bool ToNumber(const std::string& text, double& out) {
    size_t used = 0;
    try {
        out = std::stod(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size() && std::isfinite(out);
}

class LineParser {
public:
    LineParser(const std::string& file, int line, std::vector<std::string> words)
        : file_(file), line_(line), w_(std::move(words)) {}

    ScriptEvent Parse() {
        ScriptEvent e;
        e.line = line_;
        if (w_.size() < 2) Fail("expected '<seconds> <verb> ...'");
        if (!ToNumber(w_[0], e.time) || e.time < 0) Fail("'" + w_[0] + "' is not a time in seconds");
        const std::string& verb = w_[1];
        if (verb == "key") ParseKey(e);
        else if (verb == "press" || verb == "hold" || verb == "release") ParseWidget(e, verb);
        else if (verb == "touch") ParseTouch(e);
        else if (verb == "axis") ParseAxis(e);
        else if (verb == "dump" || verb == "screenshot") ParseFile(e, verb);
        else if (verb == "quit") {
            Count(2, 2, "quit takes no arguments");
            e.verb = ScriptEvent::Verb::Quit;
        } else Fail("unknown verb '" + verb + "'");
        return e;
    }

private:
    [[noreturn]] void Fail(const std::string& problem) const {
        throw ScriptError(file_ + ":" + std::to_string(line_) + ": " + problem);
    }
    void Count(size_t minimum, size_t maximum, const std::string& usage) const {
        if (w_.size() < minimum || w_.size() > maximum) Fail(usage);
    }
    float Number(size_t index) const {
        double v = 0;
        if (!ToNumber(w_[index], v)) Fail("'" + w_[index] + "' is not a number");
        return static_cast<float>(v);
    }
    void ParseKey(ScriptEvent& e) const {
        if (w_.size() < 4 || (w_[2] != "down" && w_[2] != "up")) Fail("expected 'key down|up <KEY>'");
        e.verb = w_[2] == "down" ? ScriptEvent::Verb::KeyDown : ScriptEvent::Verb::KeyUp;
        e.name = Join(w_, 3, w_.size());  // key names may have spaces ("Left Shift")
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
        const float id = Number(2);
        if (id < 0 || id != std::floor(id)) Fail("touch id must be a whole number");
        e.touchId = static_cast<int>(id);
        if (w_[3] == "down") e.touchPhase = 0;
        else if (w_[3] == "move") e.touchPhase = 1;
        else if (w_[3] == "up") e.touchPhase = 2;
        else Fail("expected down, move or up, found '" + w_[3] + "'");
        e.x = Number(4);
        e.y = Number(5);
    }
    void ParseAxis(ScriptEvent& e) const {
        if (w_.size() < 4) Fail("expected 'axis <name> <value>'");
        e.verb = ScriptEvent::Verb::Axis;
        e.name = Join(w_, 2, w_.size() - 1);  // axis names may have spaces ("Mouse X")
        e.value = Number(w_.size() - 1);
    }
    void ParseFile(ScriptEvent& e, const std::string& verb) const {
        Count(3, 3, "expected '" + verb + " <file>'");
        e.verb = verb == "dump" ? ScriptEvent::Verb::Dump : ScriptEvent::Verb::Screenshot;
        e.name = w_[2];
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
        ++lineNumber;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        auto words = Split(line);
        if (words.empty()) continue;
        script.events_.push_back(LineParser(fileName, lineNumber, std::move(words)).Parse());
    }
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return script;
}

Script Script::Load(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw ScriptError(file + ": cannot read the script");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file);
}

}  // namespace furrow
