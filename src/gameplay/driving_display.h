#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/sprite.h"

namespace furrow {

class Vehicle;

// The driving screen: its three panel groups, the gauges (speed, clock, fuel, work), the
// buttons that come and go with the vehicle's state, the indicators and the money. The
// gameplay controller refreshes it after every frame. (The whole driving display, with the
// point panels, the tutorial and the minimap's part, grows here.)
class DrivingDisplay {
public:
    // ---- content ----
    std::vector<Ref<GameObject>> main_panels;  // hidden while walking or paused
    Ref<Panel> Panel_Dashboard, Panel_Left, Panel_Right;
    Ref<Label> val_speed, val_speed_metric, val_time;
    Ref<ProgressBar> progress_fuel, progress_work;
    Ref<Label> val_progress_fuel, val_progress_work;
    Ref<Label> total_money_label;
    Ref<GameObject> btn_engine;      // the engine switch; only near a standstill
    Ref<GameObject> btn_get_out;     // leave the vehicle
    Ref<GameObject> btn_get_out2;    // get back in; outside the main panels, it shows while walking
    Ref<GameObject> detach_button;
    Ref<Sprite> sprite_handbrake, autodrive_sprite;
    Ref<Panel> Panel_UnlockCurrentFarm;  // the offer of the field the vehicle drove into
    Ref<Label> val_unlock_farm_price;    // its price

    // ---- state ----
    glm::vec4 color_green{0.0f, 1.0f, 0.0f, 1.0f};  // an indicator that is on
    glm::vec4 color_white{1.0f};                    // an indicator that is off
    float vehicle_speed = 0.0f;                     // the smoothed speed the dashboard shows

    static constexpr float kEngineButtonMaxSpeed = 2.0f;  // km/h
    static constexpr float kSpeedFollowRate = 3.0f;  // the shown speed closes this fraction per second

    // Shows (true) or hides the main panels and the three groups.
    void ShowPanels(bool show);
    // "MPH" or "KM/H", as the speed setting says.
    void ShowSpeedUnit();
    // The buttons, the clock, the speed, the fuel and the work gauge for the driven vehicle.
    // `walker` is the driver on foot, when `driverOut`.
    void RefreshGauges(const Vehicle& v, bool driverOut, const GameObject* walker, const std::string& clock);
    // The handbrake and auto drive lamps, the detach button and the money.
    void RefreshIndicators(const Vehicle& v);
    // Money as the HUD writes it: thousands separated by commas, and nothing at all for 0.
    static std::string MoneyText(int money);
    // Shows the offer of a field at its price ("55,000 §").
    void OfferField(int price);
    bool FieldOfferShown() const;

private:
    void ShowDrivingButtons(const Vehicle& v, bool driverOut, const GameObject* walker);
    void ShowSpeed(const Vehicle& v);
    void ShowFuel(const Vehicle& v);
    void ShowWorkGauge(const Vehicle& v);
};

}  // namespace furrow
