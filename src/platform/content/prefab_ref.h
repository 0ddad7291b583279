#pragma once
#include <memory>
#include <string>

#include "platform/content/field_table.h"

namespace furrow {

class Prefab;

// A content field naming another prefab by resource path ("Wheels/wheel_1"). The file must
// exist when the content is read; it is parsed on first use.
class PrefabRef {
public:
    PrefabRef() = default;
    explicit PrefabRef(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }
    bool empty() const { return path_.empty(); }
    // Throws ContentError when the file is missing or bad.
    std::shared_ptr<const Prefab> get() const;

private:
    std::string path_;
    mutable std::shared_ptr<const Prefab> cached_;
};

template <> struct FieldCodec<PrefabRef> {
    static constexpr const char* kind = "prefab";
    static void Read(const ContentNode& n, PrefabRef& out, ContentReadContext&);
};

}  // namespace furrow
