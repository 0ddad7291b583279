/*
 * Registers the sunflower crop as content, with Plant's shared fields and shared start.
 */
#include "farming/sunflower.h"

#include "platform/content/component_registry.h"

namespace furrow {

void Sunflower::Describe(FieldTable<Sunflower>& t) { DescribeCommon(t); }

void Sunflower::Start() { CropStart(); }

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::Sunflower)
