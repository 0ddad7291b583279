#pragma once
#include "platform/render/batch_renderer.h"

namespace furrow {

// Batched instances baked into one static mesh per chunk and drawn together with one
// multi-draw call; the cheapest to draw on software GL. A chunk is rebuilt only when one
// of its instances changes model or pose.
class ChunkedBatch : public BatchRenderer {
public:
    static void Describe(FieldTable<ChunkedBatch>& t);
    bool bakesChunks() const override { return true; }
};

}  // namespace furrow
