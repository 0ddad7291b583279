#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace furrow {

// A JSON value built by the state dump: keys keep their insertion order and numbers are
// printed the same way every time, so equal states give byte-identical files.
class DumpValue {
public:
    enum class Kind { Null, Bool, Int, Number, Text, List, Object };

    DumpValue() = default;
    DumpValue(bool b) : kind_(Kind::Bool), int_(b) {}
    DumpValue(int i) : kind_(Kind::Int), int_(i) {}
    DumpValue(int64_t i) : kind_(Kind::Int), int_(i) {}
    DumpValue(float d) : kind_(Kind::Number), number_(d) {}
    DumpValue(double d) : kind_(Kind::Number), number_(d) {}
    DumpValue(const char* s) : kind_(Kind::Text), text_(s) {}
    DumpValue(std::string s) : kind_(Kind::Text), text_(std::move(s)) {}
    DumpValue(const glm::vec3& v);

    static DumpValue List() { DumpValue v; v.kind_ = Kind::List; return v; }
    static DumpValue Object() { DumpValue v; v.kind_ = Kind::Object; return v; }

    Kind kind() const { return kind_; }
    // Object member (made an object on first use); an existing key is replaced in place.
    DumpValue& operator[](const std::string& key);
    void Push(DumpValue value);
    size_t size() const { return kind_ == Kind::List ? items_.size() : members_.size(); }
    const DumpValue* Get(const std::string& key) const;

    std::string ToJson(int indent = 2) const;

private:
    void Write(std::string& out, int indent, int depth) const;
    Kind kind_ = Kind::Null;
    int64_t int_ = 0;
    double number_ = 0.0;
    std::string text_;
    std::vector<DumpValue> items_;
    std::vector<std::pair<std::string, DumpValue>> members_;
};

}  // namespace furrow
