#pragma once
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace furrow {
class Vehicle;
}

namespace furrow::testing {

// A step of the bot that did not come about: what was wanted and what the game showed.
struct BotFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The bot's hands and eyes on the vehicle the player drives: it presses and holds the keys a
// player presses (through the same input feed the keyboard uses), one frame at a time, and
// reads the vehicle's pose back from the game after each frame. Every manoeuvre has a frame
// budget; running out of it is a BotFailure naming the manoeuvre and where the vehicle stood.
class FarmPilot {
public:
    enum class Gear { Forward, Reverse };
    // The point of the vehicle the path is driven with: its middle, or the hitch point (at
    // the back of a tractor, at the front of a combine).
    enum class Aim { Body, Hitch };

    struct Leg {
        std::vector<glm::vec2> path;  // world x, z; the first point is where the leg starts from
        Gear gear = Gear::Forward;
        float speedKmh = 10.0f;
        Aim aim = Aim::Body;
        float seconds = 60.0f;  // game time the leg may take
    };

    // frame: steps the game by one frame after the keys fed for it.
    FarmPilot(std::function<void()> frame, std::function<Vehicle*()> driven);

    // A key pressed for one frame and let go the next.
    void Tap(const std::string& key);
    void Frames(int count);
    void Seconds(float seconds);
    // Frames until done() holds; a BotFailure naming `what` after `seconds` of game time.
    void WaitFor(const std::function<bool()>& done, float seconds, const std::string& what);

    // Drives the path (pure pursuit on the aimed point) and stops at its end. With `until`,
    // the leg ends as soon as it holds, and reaching the path's end without it fails.
    void Drive(const Leg& leg, const std::string& what, const std::function<bool()>& until = nullptr);
    // Brakes to a standstill and lets go of every driving key.
    void Stop();
    // Puts the gearbox into the direction with the R key, standing still.
    void Select(Gear gear);

    Vehicle& vehicle() const;
    glm::vec2 Position(Aim aim) const;
    float Yaw() const;            // degrees, 0 = +z, 90 = +x
    float SignedSpeedKmh() const; // forward positive
    int frames() const { return frames_; }
    std::string Where() const;    // the driven vehicle's pose, for failures

private:
    void Hold(const std::string& key, bool down);
    // The keys toward the target; returns how far off it the travel points, degrees.
    float Steer(glm::vec2 from, glm::vec2 target, Gear gear);
    void KeepSpeed(float wantedKmh, Gear gear);
    void Frame();

    std::function<void()> frame_;
    std::function<Vehicle*()> driven_;
    std::set<std::string> held_;
    int frames_ = 0;
};

}  // namespace furrow::testing
