#pragma once
#include "platform/render/batch_renderer.h"

namespace furrow {

// Batched instances drawn with GPU instancing: per visible chunk, one instanced draw per
// model. Changing an instance costs nothing but a buffer refresh of its chunk.
class InstancedBatch : public BatchRenderer {
public:
    static void Describe(FieldTable<InstancedBatch>& t);
    bool bakesChunks() const override { return false; }
};

}  // namespace furrow
