#pragma once
#include <map>
#include <string>
#include <utility>

namespace furrow {

// A keyed store of values of one type that lives as long as the application: scenes come and
// go, the table stays, and it is empty again after every start. One table per value type,
// created empty on first use.
template <typename T>
class Saver {
public:
    static bool Exists(const std::string& key) { return Table().contains(key); }

    // The stored value, or a default-made one when the key was never set (callers test
    // Exists first when they need to tell the two apart).
    static T Get(const std::string& key) {
        const auto found = Table().find(key);
        return found != Table().end() ? found->second : T{};
    }

    // Stores the value, replacing whatever the key held before.
    static void Set(const std::string& key, T value) { Table().insert_or_assign(key, std::move(value)); }

    static void Clear() { Table().clear(); }

private:
    static std::map<std::string, T>& Table() {
        static std::map<std::string, T> table;
        return table;
    }
};

}  // namespace furrow
