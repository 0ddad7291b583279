/*
 * Builds a tree of JSON values and prints it as text. Callers fill the tree with operator[] and
 * Push, which turn a value of another kind into an object or a list as needed; ToJson then walks
 * it through the recursive Write, which appends to one shared string.
 */
#include "platform/app/dump_value.h"

#include <cmath>
#include <cstdio>

namespace furrow {

namespace {
void WriteText(std::string& out, const std::string& s) {
    out += '"';
    // Unsigned, so bytes of 0x80 and above aren't taken for control characters and UTF-8 text
    // passes through unchanged.
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// Four decimals are plenty for poses and speeds and keep dumps readable; -0 prints as 0.
void WriteNumber(std::string& out, double d) {
    // JSON has no spelling for infinity or NaN.
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", d);
    // Trims the fixed form: 1.5000 becomes 1.5, 2.0000 becomes 2, and -0.00001 goes from -0.0000
    // to -0 to 0.
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s.erase(0, 1);
    out += s;
}
}  // namespace

DumpValue::DumpValue(const glm::vec3& v) : kind_(Kind::List) {
    items_ = {DumpValue(v.x), DumpValue(v.y), DumpValue(v.z)};
}

DumpValue& DumpValue::operator[](const std::string& key) {
    // A value of another kind is replaced whole, so what it held is lost.
    if (kind_ != Kind::Object) {
        *this = Object();
    }
    for (auto& [k, v] : members_) {
        if (k == key) return v;
    }
    // Adding a key can move the members, so a reference from an earlier call must not be kept
    // across this one.
    members_.emplace_back(key, DumpValue());
    return members_.back().second;
}

void DumpValue::Push(DumpValue value) {
    if (kind_ != Kind::List) *this = List();
    items_.push_back(std::move(value));
}

const DumpValue* DumpValue::Get(const std::string& key) const {
    for (const auto& [k, v] : members_) {
        if (k == key) return &v;
    }
    // Also the answer for a value that isn't an object, since its member list is empty.
    return nullptr;
}

std::string DumpValue::ToJson(int indent) const {
    std::string out;
    Write(out, indent, 0);
    return out;
}

void DumpValue::Write(std::string& out, int indent, int depth) const {
    // Children sit one level deeper than the closing bracket: at indent 2 and depth 1, pad is 4
    // spaces and closePad 2.
    const std::string pad(static_cast<size_t>(indent * (depth + 1)), ' ');
    const std::string closePad(static_cast<size_t>(indent * depth), ' ');
    switch (kind_) {
        case Kind::Null: out += "null"; return;
        case Kind::Bool: out += int_ ? "true" : "false"; return;
        case Kind::Int: out += std::to_string(int_); return;
        case Kind::Number: WriteNumber(out, number_); return;
        case Kind::Text: WriteText(out, text_); return;
        case Kind::List: {
            // Short lists of scalars (vectors) stay on one line.
            bool flat = items_.size() <= 4;
            // An empty list counts as flat and prints as []; five numbers go one to a line.
            for (const auto& item : items_) flat = flat && item.kind_ != Kind::List && item.kind_ != Kind::Object;
            out += '[';
            for (size_t i = 0; i < items_.size(); ++i) {
                if (i) out += flat ? ", " : ",";
                if (!flat) out += "\n" + pad;
                items_[i].Write(out, indent, depth + 1);
            }
            if (!flat && !items_.empty()) out += "\n" + closePad;
            out += ']';
            return;
        }
        case Kind::Object: {
            out += '{';
            for (size_t i = 0; i < members_.size(); ++i) {
                out += i ? ",\n" : "\n";
                out += pad;
                WriteText(out, members_[i].first);
                out += ": ";
                members_[i].second.Write(out, indent, depth + 1);
            }
            if (!members_.empty()) out += "\n" + closePad;
            out += '}';
            return;
        }
    }
}

}  // namespace furrow
