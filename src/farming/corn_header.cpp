/*
 * Narrows the shared harvest header to two crops, chosen by the plant's crop tag.
 */
#include "farming/corn_header.h"

#include "platform/content/component_registry.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "vehicles/vehicle_light.h"

namespace furrow {

void CornHeader::Describe(FieldTable<CornHeader>& t) { DescribeTool(t); }

// Exact, case-sensitive match: "Corn" passes, while "corn" or an empty tag is refused.
bool CornHeader::Cuts(const std::string& cropTag) const { return cropTag == "Corn" || cropTag == "Sunflower"; }

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::CornHeader)
