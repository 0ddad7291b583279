/*
 * Gives checked, typed access to one value in a parsed content file. A node holds an untyped
 * pointer into the JSON document without owning it, so the document must outlive every node taken
 * from it. Stepping into a list or object makes a new node whose JSON pointer is one token longer,
 * and a failed check goes through Fail, so the error names the exact place in the file.
 */
#include "platform/content/content_node.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/content/content_error.h"

namespace furrow {

namespace {
const nlohmann::ordered_json& J(const void* p) { return *static_cast<const nlohmann::ordered_json*>(p); }

// Makes a key fit one JSON pointer token, so "a/b" becomes "a~1b" and does not read as two levels.
std::string EscapePointer(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}
}  // namespace

bool ContentNode::IsNull() const { return J(json_).is_null(); }
bool ContentNode::IsBool() const { return J(json_).is_boolean(); }
bool ContentNode::IsNumber() const { return J(json_).is_number(); }
bool ContentNode::IsString() const { return J(json_).is_string(); }
bool ContentNode::IsArray() const { return J(json_).is_array(); }
bool ContentNode::IsObject() const { return J(json_).is_object(); }

bool ContentNode::IsInteger() const {
    const auto& j = J(json_);
    if (j.is_number_integer()) return true;
    if (!j.is_number_float()) return false;
    const double d = j.get<double>();
    // Floats with a whole value count as integers: 3.0 passes, 3.5 does not.
    return std::floor(d) == d;
}

void ContentNode::Fail(const std::string& problem) const { throw ContentError(file_, pointer_, problem); }

std::string ContentNode::Describe() const {
    std::string text = J(json_).dump();
    // Texts over 40 bytes keep their first 37 plus three dots, which makes 40 again.
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

bool ContentNode::AsBool() const {
    if (!IsBool()) Fail("expected true or false, found " + Describe());
    return J(json_).get<bool>();
}

int ContentNode::AsInt() const {
    if (!IsInteger()) Fail("expected an integer, found " + Describe());
    const double d = J(json_).get<double>();
    // A double holds every int exactly, so the range is tested before the cast, which is undefined
    // for a value such as 3e9.
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) Fail("integer out of range");
    return static_cast<int>(d);
}

double ContentNode::AsNumber() const {
    if (!IsNumber()) Fail("expected a number, found " + Describe());
    return J(json_).get<double>();
}

std::string ContentNode::AsString() const {
    if (!IsString()) Fail("expected a text, found " + Describe());
    return J(json_).get<std::string>();
}

size_t ContentNode::size() const {
    const auto& j = J(json_);
    return (j.is_array() || j.is_object()) ? j.size() : 0;
}

ContentNode ContentNode::operator[](size_t index) const {
    if (!IsArray()) Fail("expected a list, found " + Describe());
    if (index >= J(json_).size()) Fail("list too short");
    return ContentNode(&J(json_)[index], file_, pointer_ + "/" + std::to_string(index));
}

std::optional<ContentNode> ContentNode::Get(const std::string& key) const {
    const auto& j = J(json_);
    if (!j.is_object()) Fail("expected an object, found " + Describe());
    auto it = j.find(key);
    // Only a missing key gives nullopt; a key whose value is null gives a node for which IsNull is
    // true.
    if (it == j.end()) return std::nullopt;
    return ContentNode(&*it, file_, pointer_ + "/" + EscapePointer(key));
}

ContentNode ContentNode::Require(const std::string& key) const {
    auto node = Get(key);
    if (!node) Fail("missing field '" + key + "'");
    return *node;
}

std::vector<std::string> ContentNode::Keys() const {
    std::vector<std::string> keys;
    const auto& j = J(json_);
    // Unlike Get, this does not fail on other kinds of value; they have no keys.
    if (!j.is_object()) return keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    return keys;
}

}  // namespace furrow
