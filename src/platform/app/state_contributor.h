#pragma once
#include "platform/app/dump_value.h"

namespace furrow {

// A component that adds its part to the "game" object of a state dump. The dump visits
// every active component that implements this, in creation order.
class StateContributor {
public:
    virtual ~StateContributor() = default;
    virtual void WriteState(DumpValue& game) const = 0;
};

}  // namespace furrow
