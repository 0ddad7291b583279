/*
 * Keeps isBusy in step with the trigger's entries and exits.
 */
#include "gameplay/buy_position.h"

#include "platform/content/component_registry.h"

namespace furrow {

void BuyPosition::Describe(FieldTable<BuyPosition>& t) { t.Field("isBusy", &BuyPosition::isBusy); }

void BuyPosition::OnTriggerEnter(Collider& /*other*/) {
    ++inside_;
    isBusy = true;
}

void BuyPosition::OnTriggerExit(Collider& /*other*/) {
    // A count below zero would let a later exit report the place free while something still stood
    // on it.
    if (inside_ > 0) --inside_;
    isBusy = inside_ > 0;
}

FURROW_REGISTER_COMPONENT(BuyPosition)

}  // namespace furrow
