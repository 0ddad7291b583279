#pragma once
#include "platform/scene/component.h"

namespace furrow {

class Transform;

// A field as a vehicle sees it, on the field's own object behind its "farm" volume: which
// field, whether the player owns it and what it costs, and the loop auto drive follows over
// it. Every field is one (the farming's Farm).
class FieldArea : public Component {
public:
    virtual int FieldId() const = 0;
    virtual bool OwnedByPlayer() const = 0;
    virtual int Price() const = 0;
    // Its children, in order, are the loop's waypoints; null when the field has none.
    virtual Transform* AutoDriveLoop() const = 0;
};

}  // namespace furrow
