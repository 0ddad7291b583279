#include "gameplay/gameplay_tester_hooks.h"

#include <cstdio>

#include <glm/gtc/quaternion.hpp>

#include "gameplay/main_gameplay.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/transform.h"
#include "vehicles/towed_machine.h"

namespace furrow {

namespace {
constexpr float kSkyHeight = 2000.0f;  // rays for the ground start this high
constexpr int kMostBodiesInTheWay = 16;
constexpr float kMostAboveGround = 1.0f;  // m: a vehicle's origin on its wheels
constexpr float kMostBelowGround = 0.5f;

// The height of the ground (anything that is not a moving body) below a point, if any.
std::optional<float> GroundBelow(float x, float z) {
    glm::vec3 from(x, kSkyHeight, z);
    for (int i = 0; i < kMostBodiesInTheWay; ++i) {
        RaycastHit hit;
        if (!Physics::Raycast(from, glm::vec3(0, -1, 0), 2.0f * kSkyHeight, Physics::kDefaultRaycastLayers, &hit)) {
            return std::nullopt;
        }
        if (!hit.rigidbody()) return hit.point.y;
        from = hit.point - glm::vec3(0.0f, 0.01f, 0.0f);  // a machine or car: look under it
    }
    return std::nullopt;
}

// How high the object's origin stands above the ground under it now: a machine on its
// wheels keeps that height at its new place (its origin may sit a little below the surface,
// where the tyres press in). One in the air or fallen through is put down at its origin.
float HeightAboveGround(const Transform& t) {
    const glm::vec3 p = t.position();
    const std::optional<float> ground = GroundBelow(p.x, p.z);
    const float height = ground ? p.y - *ground : 0.0f;
    return height > kMostAboveGround || height < -kMostBelowGround ? 0.0f : height;
}

glm::quat Heading(float yawDegrees) { return Transform::EulerToQuat(glm::vec3(0.0f, yawDegrees, 0.0f)); }

void StandStill(GameObject& object) {
    if (auto* body = object.GetComponent<Rigidbody>()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
}

std::string NoGroundAt(float x, float z) {
    char text[96];
    std::snprintf(text, sizeof text, "there is no ground at x %g, z %g", x, z);
    return text;
}
}  // namespace

MainGameplay* GameplayTesterHooks::Main() const { return GetComponent<MainGameplay>(); }

bool GameplayTesterHooks::ReadyForTesters() const {
    const MainGameplay* main = Main();
    return main && main->go;
}

std::string GameplayTesterHooks::SetHour(float hour) {
    Weather* weather = Main() ? Main()->clock.weather.get() : nullptr;
    if (!weather) return "this world has no clock";
    weather->Hour = hour;
    weather->ApplyToRenderSettings();
    return {};
}

std::string GameplayTesterHooks::SetWeather(int code) {
    Weather* weather = Main() ? Main()->clock.weather.get() : nullptr;
    if (!weather) return "this world has no weather";
    weather->weather = code;
    weather->ApplyToRenderSettings();
    return {};
}

std::string GameplayTesterHooks::Teleport(float x, float z, std::optional<float> yawDegrees) {
    MainGameplay* main = Main();
    if (!main) return "no game to move the player in";
    const std::optional<float> ground = GroundBelow(x, z);
    if (!ground) return NoGroundAt(x, z);

    if (main->driver_exist) {
        GameObject* walker = main->onFoot.driver.get();
        if (!walker) return "the driver on foot has gone";
        const float yaw = yawDegrees.value_or(walker->transform().eulerAngles().y);
        walker->transform().SetPositionAndRotation(glm::vec3(x, *ground, z), Heading(yaw));  // feet on the ground
        StandStill(*walker);
        return {};
    }

    Vehicle* vehicle = main->CurrentVehicle();
    if (!vehicle) return "the player has no vehicle to move";
    Transform& v = vehicle->transform();
    const float oldYaw = v.eulerAngles().y;
    const glm::quat oldHeading = Heading(oldYaw);
    const glm::quat newHeading = Heading(yawDegrees.value_or(oldYaw));
    const glm::vec3 oldPlace = v.position();
    const glm::vec3 newPlace(x, *ground + HeightAboveGround(v), z);

    // The hitched machine keeps its place behind the vehicle, turned with it, on the ground.
    if (TowedMachine* towed = vehicle->trailer.get()) {
        Transform& t = towed->transform();
        const glm::vec3 behind = glm::inverse(oldHeading) * (t.position() - oldPlace);
        const float height = HeightAboveGround(t);
        const float relativeYaw = t.eulerAngles().y - oldYaw;
        glm::vec3 place = newPlace + newHeading * behind;
        const std::optional<float> under = GroundBelow(place.x, place.z);
        if (!under) return NoGroundAt(place.x, place.z);
        place.y = *under + height;
        t.SetPositionAndRotation(place, newHeading * Heading(relativeYaw));
        StandStill(*towed->gameObject());
    }
    v.SetPositionAndRotation(newPlace, newHeading);
    StandStill(*vehicle->gameObject());
    return {};
}

}  // namespace furrow
