#pragma once
#include <optional>
#include <string>
#include <vector>

namespace furrow {

// Read-only view of one value inside a content file, with its file name and JSON pointer
// for error messages. Every As* accessor throws ContentError naming what it expected.
class ContentNode {
public:
    ContentNode(const void* json, std::string file, std::string pointer)
        : json_(json), file_(std::move(file)), pointer_(std::move(pointer)) {}

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsInteger() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    bool AsBool() const;
    int AsInt() const;
    double AsNumber() const;
    std::string AsString() const;

    size_t size() const;                 // array length or object key count
    ContentNode operator[](size_t index) const;
    std::optional<ContentNode> Get(const std::string& key) const;
    ContentNode Require(const std::string& key) const;
    std::vector<std::string> Keys() const;  // object keys in file order

    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }
    [[noreturn]] void Fail(const std::string& problem) const;
    std::string Describe() const;  // short text of the value for messages

    const void* raw() const { return json_; }

private:
    const void* json_;
    std::string file_;
    std::string pointer_;
};

}  // namespace furrow
