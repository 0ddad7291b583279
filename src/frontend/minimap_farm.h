#pragma once
#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace furrow {

// A field's marker on the minimap: one icon per field status and a lock while the player
// does not own the field. The minimap that draws it comes later; the marker already keeps
// what it shows.
class MinimapFarm : public Component {
public:
    int state = 0;  // the last status shown
    Ref<GameObject> status0, status1, status2, status3;
    Ref<GameObject> locked;

    static void Describe(FieldTable<MinimapFarm>& t);

    // Shows the icon of field status s: 0, 1, 2 (also for 3) or 4. Any other value is
    // remembered but changes no icon.
    void ChangeState(int s);
    void Unlock();
    bool isLocked() const;
};

}  // namespace furrow
