#pragma once
#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "gameplay/walk_joystick.h"
#include "platform/physics/first_person_walker.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/panel.h"

namespace furrow {

class Vehicle;

// The driver on foot: getting out beside the vehicle, walking and looking with the sticks
// (and the keys and the mouse), and getting back in within reach.
class DriverOnFoot {
public:
    // ---- content ----
    Ref<Panel> Panel_Walking_Left, Panel_Walking_Right;  // the walking controls
    Ref<WalkJoystick> joystick_left, joystick_right;

    // ---- state ----
    bool driver_exist = false;              // the driver is out, walking
    Ref<GameObject> driver;                 // the walking driver
    Ref<FirstPersonWalker> driver_fps_script;
    Ref<GameObject> truck_driver;           // the seated driver figure of the vehicle left
    float rotateVertical = 0.0f;            // head pitch of the walking driver, degrees

    static constexpr float kGetOutMaxSpeed = 3.0f;   // km/h
    static constexpr float kGetInMaxDistance = 8.0f; // m
    static constexpr float kHeadPitchLimit = 30.0f;  // degrees

    // Where the driver would stand after leaving the vehicle now, or none when the driver may
    // not (already out, faster than walking pace, no driver model, no room beside or behind).
    std::optional<glm::vec3> SpotToGetOut(const Vehicle& v) const;
    // Out onto that spot: the walker is made facing the vehicle's way, `followHead` points the
    // view at its head, then the vehicle is held where it stands and its seated figure hidden.
    void GetOut(Vehicle& v, const glm::vec3& spot, const std::function<void(Transform& head)>& followHead);
    // Back in: the walker goes, `viewFromVehicle` puts the view back on the vehicle, then its
    // seated figure shows and the vehicle is free to move.
    void GetIn(Vehicle& v, const std::function<void()>& viewFromVehicle);

    // The left stick (plus keys -1..1, x right and y ahead) walks, or runs.
    void Walk(glm::vec2 keys, bool running = false);
    // The right stick (plus keys, x right and y up, and the mouse in pixels) looks; the stick
    // and the keys turn the driver at a rate in degrees per second.
    void Look(glm::vec2 keys, glm::vec2 mouse);
    // The walker's head, while out.
    Transform* Head() const;

};

}  // namespace furrow
