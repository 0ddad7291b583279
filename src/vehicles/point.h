#pragma once
#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace furrow {

class Collider;

// The marker over a place the player drives to (a loading, fuel, animal or sale point): it
// hides while a machine uses the place and comes back a while after the machine has left,
// and part of it keeps spinning so it catches the eye from afar.
//   { "type": "Point", "to_hide": "@Marker", "rotable": "@Marker/Spinner" }
class Point : public Component {
public:
    // ---- content ----
    Ref<GameObject> to_hide;  // the visible marker
    Ref<GameObject> rotable;  // the part that spins

    // ---- state ----
    double last_update = 0.0;  // when the pending re-show was asked for
    bool unhide = false;

    static constexpr double kReshowDelay = 3.0;  // seconds of game time
    static constexpr float kSpinPerFrame = 1.0f; // degrees

    static void Describe(FieldTable<Point>& t);
    // The marker of the place a zone belongs to: on the zone's object or on one it is part of.
    static Point* Of(const Collider& zone);

    // The marker disappears at once (a pending re-show is dropped with it).
    void Hide();
    // The marker comes back kReshowDelay seconds from now.
    void Unhide();
    bool shown() const;

    void LateUpdate() override;
};

}  // namespace furrow
