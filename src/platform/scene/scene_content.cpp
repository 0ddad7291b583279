/*
 * Keeps one program-wide pointer to the content without owning it; Provide must be called before
 * Get, which throws otherwise.
 */
#include "platform/scene/scene_content.h"

#include <stdexcept>

namespace furrow {

namespace {
SceneContent* g_content = nullptr;
}  // namespace

SceneContent& SceneContent::Get() {
    if (!g_content) throw std::logic_error("no content is linked into this program to build scenes from");
    return *g_content;
}

void SceneContent::Provide(SceneContent* content) { g_content = content; }

}  // namespace furrow
