/*
 * Exposes the shared batch fields to content and registers the component type.
 */
#include "platform/render/chunked_batch.h"

#include "platform/content/component_registry.h"

namespace furrow {

void ChunkedBatch::Describe(FieldTable<ChunkedBatch>& t) { DescribeCommon(t); }

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::ChunkedBatch)
