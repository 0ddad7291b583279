/*
 * Wheat adds no fields or start-up steps to the shared crop ones.
 */
#include "farming/wheat.h"

#include "platform/content/component_registry.h"

namespace furrow {

void Wheat::Describe(FieldTable<Wheat>& t) { DescribeCommon(t); }

void Wheat::Start() { CropStart(); }

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::Wheat)
