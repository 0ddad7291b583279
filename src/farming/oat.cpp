/*
 * Registers the oat crop as content, with Plant's shared fields and shared start.
 */
#include "farming/oat.h"

#include "platform/content/component_registry.h"

namespace furrow {

void Oat::Describe(FieldTable<Oat>& t) { DescribeCommon(t); }

void Oat::Start() { CropStart(); }

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::Oat)
