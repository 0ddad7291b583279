#include "bot/farm_pilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/transform.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_controller.h"

namespace furrow::testing {

namespace {
constexpr float kLookAhead = 5.0f;       // m of path ahead the pursuit aims at
constexpr float kSteerDeadband = 1.5f;   // degrees off the aim that need no steering
constexpr float kStillKmh = 0.3f;
constexpr float kSharpTurn = 25.0f;      // degrees off the aim
constexpr float kTurningKmh = 5.0f;

float WrapDegrees(float a) {
    while (a > 180.0f) a -= 360.0f;
    while (a < -180.0f) a += 360.0f;
    return a;
}

float LengthLeft(const std::vector<glm::vec2>& path, size_t seg, glm::vec2 at) {
    float left = glm::length(path[seg + 1] - at);
    for (size_t i = seg + 1; i + 1 < path.size(); ++i) left += glm::length(path[i + 1] - path[i]);
    return left;
}

// The point of segment seg (run on past the path's end) the look-ahead's circle round the
// vehicle meets furthest along, or the segment's end when the circle does not reach it.
glm::vec2 Carrot(const std::vector<glm::vec2>& path, size_t seg, glm::vec2 at) {
    const glm::vec2 a = path[seg];
    glm::vec2 b = path[seg + 1];
    const bool last = seg + 2 == path.size();
    const glm::vec2 dir = glm::length(b - a) > 1e-4f ? glm::normalize(b - a) : glm::vec2(0, 1);
    if (last) b += dir * kLookAhead;
    // |a + dir s - at| = L, the larger root.
    const glm::vec2 f = a - at;
    const float half = glm::dot(f, dir);
    const float c = glm::dot(f, f) - kLookAhead * kLookAhead;
    const float disc = half * half - c;
    if (disc < 0.0f) return a + dir * std::max(0.0f, -half);  // off the path: head for its nearest point
    const float s = std::min(-half + std::sqrt(disc), glm::length(b - a));
    return a + dir * std::max(0.0f, s);
}

// Where p falls along segment a..b, 0 at a and 1 at b (not clamped).
float Fraction(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    const glm::vec2 d = b - a;
    const float len2 = glm::dot(d, d);
    return len2 < 1e-6f ? 1.0f : glm::dot(p - a, d) / len2;
}
}  // namespace

FarmPilot::FarmPilot(std::function<void()> frame, std::function<Vehicle*()> driven)
    : frame_(std::move(frame)), driven_(std::move(driven)) {}

void FarmPilot::Hold(const std::string& key, bool down) {
    const bool isHeld = held_.count(key) > 0;
    if (down == isHeld) return;
    Input::FeedKey(key, down);
    if (down) {
        held_.insert(key);
    } else {
        held_.erase(key);
    }
}

void FarmPilot::Frame() {
    frame_();
    ++frames_;
    // FURROW_BOT_TRACE=1 prints where the driven vehicle is every second, to plan routes by.
    static const bool trace = std::getenv("FURROW_BOT_TRACE") != nullptr;
    if (trace && frames_ % 60 == 0) std::printf("frame %d: %s\n", frames_, Where().c_str());
}

void FarmPilot::Tap(const std::string& key) {
    Hold(key, true);
    Frame();
    Hold(key, false);
    Frame();
}

void FarmPilot::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void FarmPilot::Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }

void FarmPilot::WaitFor(const std::function<bool()>& done, float seconds, const std::string& what) {
    const int budget = static_cast<int>(seconds * 60.0f);
    for (int i = 0; i < budget; ++i) {
        if (done()) return;
        Frame();
    }
    if (done()) return;
    throw BotFailure("waited " + std::to_string(budget) + " frames for " + what + "; " + Where());
}

Vehicle& FarmPilot::vehicle() const {
    Vehicle* v = driven_();
    if (!v) throw BotFailure("the game has no vehicle the player drives");
    return *v;
}

glm::vec2 FarmPilot::Position(Aim aim) const {
    Vehicle& v = vehicle();
    glm::vec3 p = v.transform().position();
    if (aim == Aim::Hitch && v.vehicle_attach) p = v.vehicle_attach->transform().position();
    return {p.x, p.z};
}

float FarmPilot::Yaw() const { return vehicle().transform().eulerAngles().y; }

float FarmPilot::SignedSpeedKmh() const {
    Vehicle& v = vehicle();
    const Rigidbody* body = v.body();
    if (!body) return 0.0f;
    return glm::dot(body->velocity(), v.transform().forward()) * 3.6f;
}

std::string FarmPilot::Where() const {
    const glm::vec2 p = Position(Aim::Body);
    char text[160];
    std::snprintf(text, sizeof text, "vehicle %d at (%.1f, %.1f) heading %.0f, %.1f km/h", vehicle().veh_id, p.x, p.y, Yaw(),
                  SignedSpeedKmh());
    return text;
}

float FarmPilot::Steer(glm::vec2 from, glm::vec2 target, Gear gear) {
    const glm::vec2 d = target - from;
    const float bearing = glm::degrees(std::atan2(d.x, d.y));
    const float travel = gear == Gear::Forward ? Yaw() : Yaw() + 180.0f;
    const float error = WrapDegrees(bearing - travel);
    // Backing up, the wheel turns the travel the other way.
    const bool right = gear == Gear::Forward ? error > kSteerDeadband : error < -kSteerDeadband;
    const bool left = gear == Gear::Forward ? error < -kSteerDeadband : error > kSteerDeadband;
    Hold("D", right);
    Hold("A", left);
    return error;
}

void FarmPilot::KeepSpeed(float wantedKmh, Gear gear) {
    const float speed = gear == Gear::Forward ? SignedSpeedKmh() : -SignedSpeedKmh();
    Hold("W", speed < wantedKmh - 0.5f);
    Hold("S", speed > wantedKmh + 1.5f || speed < -1.0f);
}

void FarmPilot::Select(Gear gear) {
    const auto inGear = [&] {
        const VehicleController* c = vehicle().vehicleController.get();
        const bool reverse = c && c->CurrentGear() == 0;
        return reverse == (gear == Gear::Reverse);
    };
    if (inGear()) return;
    Stop();
    Tap("R");
    WaitFor(inGear, 3.0f, gear == Gear::Reverse ? "the reverse gear" : "a forward gear");
}

void FarmPilot::Stop() {
    Hold("W", false);
    Hold("A", false);
    Hold("D", false);
    Hold("S", true);
    WaitFor([&] { return std::abs(SignedSpeedKmh()) < kStillKmh; }, 20.0f, "the vehicle to stand still");
    Hold("S", false);
}

void FarmPilot::Drive(const Leg& leg, const std::string& what, const std::function<bool()>& until) {
    if (leg.path.size() < 2) throw BotFailure(what + ": a path needs two points");
    Select(leg.gear);
    const int budget = static_cast<int>(leg.seconds * 60.0f);
    size_t seg = 0;
    for (int i = 0; i < budget; ++i) {
        if (until && until()) {
            Stop();
            return;
        }
        const glm::vec2 at = Position(leg.aim);
        // The next corner counts as passed once it is within the look-ahead, or behind.
        while (seg + 2 < leg.path.size() && (glm::length(leg.path[seg + 1] - at) < kLookAhead ||
                                              Fraction(leg.path[seg], leg.path[seg + 1], at) > 1.0f)) {
            ++seg;
        }
        const float t = Fraction(leg.path[seg], leg.path[seg + 1], at);
        const glm::vec2 on = glm::mix(leg.path[seg], leg.path[seg + 1], std::clamp(t, 0.0f, 1.0f));
        const float left = t >= 1.0f && seg + 2 == leg.path.size() ? 0.0f : LengthLeft(leg.path, seg, on);
        if (left < 0.25f) {
            Stop();
            if (until && !until()) throw BotFailure(what + ": the path's end reached, what it led to not; " + Where());
            return;
        }
        const glm::vec2 carrot = Carrot(leg.path, seg, at);
        const float error = std::abs(Steer(at, carrot, leg.gear));
        // Slower towards the end, so it stops where the path ends, and in a sharp turn, so the
        // aim does not fall inside the turning circle and leave the vehicle going round it.
        const float turnKmh = error > kSharpTurn ? kTurningKmh : leg.speedKmh;
        KeepSpeed(std::min({leg.speedKmh, turnKmh, 1.5f + left * 1.2f}), leg.gear);
        Frame();
    }
    Stop();
    throw BotFailure(what + ": the path's end not reached in " + std::to_string(budget) + " frames; " + Where());
}

}  // namespace furrow::testing
