#include "farming/trailer.h"

#include "platform/content/component_registry.h"

namespace furrow {

void Trailer::Describe(FieldTable<Trailer>& t) {
    t.Field("trailer_id", &Trailer::trailer_id).Field("percent_loaded", &Trailer::percent_loaded);
}

FURROW_REGISTER_COMPONENT(Trailer)

}  // namespace furrow
