/*
 * Passes a corn plant's field description and start-up to the shared crop code.
 */
#include "farming/corn.h"

#include "platform/content/component_registry.h"

namespace furrow {

void Corn::Describe(FieldTable<Corn>& t) { DescribeCommon(t); }

void Corn::Start() { CropStart(); }

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::Corn)
