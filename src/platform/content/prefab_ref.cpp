/*
 * Reads a prefab path from content, checking that the file exists, and loads the prefab on the
 * first get(), which keeps it for later calls.
 */
#include "platform/content/prefab_ref.h"

#include "platform/content/prefab.h"
#include "platform/content/resources.h"

namespace furrow {

std::shared_ptr<const Prefab> PrefabRef::get() const {
    if (!cached_ && !path_.empty()) cached_ = Resources::Load(path_);
    return cached_;
}

void FieldCodec<PrefabRef>::Read(const ContentNode& n, PrefabRef& out, ContentReadContext&) {
    const std::string path = n.AsString();
    // An empty path is accepted; get() then returns null.
    if (!path.empty() && !Resources::Exists(path)) n.Fail("no prefab '" + path + "' in the content folder");
    out = PrefabRef(path);
}

}  // namespace furrow
