#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "frontend/minimap.h"
#include "platform/app/dump_value.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/sprite.h"

namespace furrow {

class Vehicle;

// The driving screen: its three panel groups, the gauges (speed, clock, fuel, work), the
// buttons that come and go with the vehicle's state (engine, getting out and in, work, auto
// drive, detach), the lamps, the money and the player's marker on the minimap. The gameplay
// controller refreshes it after every frame, in this order: the driving buttons, the minimap marker, the clock,
// the speed, the fuel, the work gauge; then (after the controller's own checks) the work
// button, the lamps, the detach button and the money.
//
// Every on/off state reads without colour: a lamp that is off is dim and says OFF, one
// that is on is lit green and says ON.
class DrivingDisplay {
public:
    // ---- content ----
    std::vector<Ref<GameObject>> main_panels;  // go with the driving screen (while walking, paused)
    Ref<Panel> Panel_Dashboard, Panel_Left, Panel_Right;
    Ref<Label> val_speed, val_speed_metric, val_time;
    Ref<ProgressBar> progress_fuel, progress_work;
    Ref<Label> val_progress_fuel, val_progress_work;
    Ref<Label> total_money_label;
    Ref<GameObject> btn_engine;      // the engine switch; only near a standstill
    Ref<GameObject> btn_get_out;     // leave the vehicle
    Ref<GameObject> btn_get_out2;    // get back in; outside the main panels, it shows while walking
    Ref<GameObject> detach_button;
    Ref<GameObject> work_button, autodrive_button;
    Ref<Sprite> work_button_sprite0;  // the work button's face with a tractor's tool
    Ref<Sprite> work_button_sprite1;  // with a combine
    Ref<Sprite> work_button_sprite2;  // with a seeder
    Ref<Label> work_state;            // ON / OFF on the work button
    Ref<Sprite> sprite_handbrake, autodrive_sprite;
    Ref<Label> handbrake_state, autodrive_state;  // ON / OFF on the two lamps
    Ref<Label> engine_state;                      // ON / OFF on the engine switch
    Ref<Sprite> autodrive_button_sprite;          // the auto drive button's face, lit while it drives
    Ref<Label> autodrive_button_state;            // ON / OFF on the auto drive button
    Ref<Minimap> minimap;

    // ---- state ----
    glm::vec4 color_green{0.16f, 0.6f, 0.25f, 1.0f};  // a lamp or face that is on: lit
    glm::vec4 color_off{0.2f, 0.23f, 0.27f, 1.0f};    // one that is off: dim
    glm::vec4 text_on{1.0f};                          // its ON
    glm::vec4 text_off{0.7f, 0.74f, 0.78f, 1.0f};     // its OFF
    Ref<Sprite> work_button_sprite;                     // the face in use
    float vehicle_speed = 0.0f;                         // the smoothed speed the dashboard shows

    static constexpr float kEngineButtonMaxSpeed = 2.0f;  // km/h
    static constexpr float kSpeedFollowRate = 3.0f;  // the shown speed closes this fraction per second

    // Shows (true) or hides the main panels and the three groups.
    void ShowPanels(bool show);
    // "MPH" or "KM/H", as the speed setting says.
    void ShowSpeedUnit();
    // The buttons, the minimap marker, the clock, the speed, the fuel and the work gauge for
    // the driven vehicle. `walker` is the driver on foot, when `driverOut`.
    void RefreshGauges(const Vehicle& v, bool driverOut, const GameObject* walker, const std::string& clock);
    // The work button, the handbrake and auto drive lamps, the detach button and the money.
    void RefreshIndicators(const Vehicle& v);
    // The work and auto drive buttons for the driven vehicle (shown: on a field with a
    // machine hitched), with the work face that fits the machine.
    void showWorkButton(bool ok, const Vehicle& v);
    // Money as the HUD writes it: thousands separated by commas.
    static std::string MoneyText(int money);

    // What the HUD shows now, for the state dump.
    DumpValue DumpHud() const;

private:
    void ShowDrivingButtons(const Vehicle& v, bool driverOut, const GameObject* walker);
    void MoveMapMarker(const Vehicle& v);
    void ShowSpeed(const Vehicle& v);
    void ShowFuel(const Vehicle& v);
    void ShowWorkGauge(const Vehicle& v);
    void ShowWorkFace(const Ref<Sprite>& face);
    void ShowLamp(const Ref<Sprite>& lamp, const Ref<Label>& state, bool on) const;
    std::string WorkFaceName() const;
};

}  // namespace furrow
