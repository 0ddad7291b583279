/*
 * Registers the instanced batch component, whose content fields are those DescribeCommon lists.
 */
#include "platform/render/instanced_batch.h"

#include "platform/content/component_registry.h"

namespace furrow {

void InstancedBatch::Describe(FieldTable<InstancedBatch>& t) { DescribeCommon(t); }

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::InstancedBatch)
