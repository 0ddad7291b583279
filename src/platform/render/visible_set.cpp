/*
 * Adds up the instances in a frame's chunks by asking each chunk's batch renderer.
 */
#include "platform/render/visible_set.h"

#include "platform/render/batch_renderer.h"

namespace furrow {

int VisibleSet::plantCount() const {
    int n = 0;
    for (const auto& c : chunks) n += c.batch->ChunkInstanceCount(c.chunk);
    return n;
}

}  // namespace furrow
