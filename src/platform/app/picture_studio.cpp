/*
 * Turns named vehicle prefabs into PNG files by running them in a live world. The constructor sets
 * up light, floor and camera once, and every picture reuses them. RenderAll takes the names one at
 * a time through RenderOne: spawn, settle, measure what is drawn, place the camera, step, save,
 * destroy. Failures travel back as text, an empty string meaning success.
 */
#include "platform/app/picture_studio.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"

namespace furrow {

namespace {
constexpr float kStep = 1.0f / 60.0f;
// Used for the camera and for the distance from FramingPosition; the two must agree or the framing
// is off.
constexpr float kFieldOfView = 28.0f;
// From the front right, a little above: the nose, the right side and the top show.
const glm::vec3 kViewDirection = glm::normalize(glm::vec3(1.0f, 0.55f, 1.25f));
const glm::vec3 kBackdrop(0.86f, 0.87f, 0.89f);
const glm::vec3 kFloor(0.74f, 0.74f, 0.72f);
}  // namespace

PictureStudio::PictureStudio(World& world, RenderSystem& render) : world_(world), render_(render) { SetTheStage(); }

void PictureStudio::SetTheStage() {
    // The reset comes first because it would wipe the values set below.
    RenderSettings::ResetToDefaults();
    QualitySettings::SetQualityLevel(static_cast<int>(QualitySettings::names().size()) - 1);
    // The light comes from over the camera's shoulder, so the sides it sees are lit.
    RenderSettings::sunDirection = glm::normalize(glm::vec3(-0.5f, -0.8f, -0.45f));
    RenderSettings::ambientColor = glm::vec3(0.45f, 0.46f, 0.48f);
    RenderSettings::skyColor = kBackdrop;
    RenderSettings::zenithColor = kBackdrop * 0.95f;
    RenderSettings::fogEnabled = false;
    RenderSettings::shadows = true;

    GameObject* floor = world_.CreateGameObject("StudioFloor");
    // A box 1 thick centred at -0.5 has its top at y = 0. It only holds the machine up; the floor
    // seen is StudioFloorFace.
    floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<BoxCollider>()->size = glm::vec3(200.0f, 1.0f, 200.0f);
    GameObject* floorFace = world_.CreateGameObject("StudioFloorFace");
    auto* face = floorFace->AddComponent<MeshRenderer>();
    face->meshShape.shape = MeshKind::Plane;
    face->meshShape.size = {200.0f, 0.0f, 200.0f};
    face->material.color = glm::vec4(kFloor, 1.0f);

    GameObject* eye = world_.CreateGameObject("StudioCamera");
    camera_ = eye->AddComponent<Camera>();
    camera_->isMain = true;
    camera_->fieldOfView = kFieldOfView;
    camera_->nearClipPlane = 0.1f;
    camera_->farClipPlane = 400.0f;
}

void PictureStudio::Settle(float seconds) {
    // Rounds up to whole steps: 1.5 seconds takes about 90, zero or less takes none.
    for (float t = 0.0f; t < seconds; t += kStep) world_.Step(kStep);
}

std::vector<std::string> PictureStudio::RenderAll(const std::vector<std::string>& names,
                                                  const std::filesystem::path& folder) {
    std::vector<std::string> failures;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // An existing folder is no error. On failure no machine is tried.
    if (error) return {folder.string() + ": cannot make the folder (" + error.message() + ")"};
    for (const std::string& name : names) {
        const std::string failure = RenderOne(name, folder / (name + ".png"));
        if (!failure.empty()) failures.push_back(name + ": " + failure);
    }
    return failures;
}

std::string PictureStudio::RenderOne(const std::string& name, const std::filesystem::path& file) {
    GameObject* machine = nullptr;
    try {
        machine = Resources::Load("Vehicles/" + name)->Instantiate(world_, glm::vec3(0.0f, 0.3f, 0.0f), glm::quat(1, 0, 0, 0));
    } catch (const std::exception& e) {
        return e.what();
    }
    Settle(1.5f);  // down onto its wheels or its stand
    glm::vec3 low(0.0f), high(0.0f);
    std::string failure;
    if (!DrawnBounds(*machine, low, high)) {
        failure = "draws nothing";
    } else {
        const glm::vec3 centre = (low + high) * 0.5f;
        const float aspect = static_cast<float>(render_.screenWidth()) / static_cast<float>(std::max(1, render_.screenHeight()));
        camera_->transform().SetPosition(FramingPosition(centre, high - low, kViewDirection, kFieldOfView, aspect));
        camera_->transform().LookAt(centre);
        // Gives the world a frame with the camera in its new place before the picture is saved.
        world_.Step(kStep);
        if (!render_.SaveScreenshot(file.string())) failure = "cannot write " + file.string();
    }
    // Also reached when drawing or saving failed, so the next machine finds the spot empty.
    world_.DestroyImmediate(machine);
    world_.Step(kStep);
    return failure;
}

bool PictureStudio::DrawnBounds(const GameObject& machine, glm::vec3& low, glm::vec3& high) {
    // What hangs far off the machine (a map icon high over the world) is not in the picture.
    constexpr float kNearby = 25.0f;
    const glm::vec3 origin = machine.transform().position();
    bool any = false;
    for (const MeshRenderer* r : machine.GetComponentsInChildren<MeshRenderer>()) {
        if (!r->enabled() || !r->mesh()) continue;
        const Bounds b = r->worldBounds();
        if (glm::distance(b.center(), origin) > kNearby) continue;
        // The first mesh replaces the caller's values: merged with zeros, a mesh from y = 1 to 2
        // would give a box from 0 to 2. If no mesh counts, low and high stay untouched.
        low = any ? glm::min(low, b.min) : b.min;
        high = any ? glm::max(high, b.max) : b.max;
        any = true;
    }
    return any;
}

glm::vec3 PictureStudio::FramingPosition(const glm::vec3& centre, const glm::vec3& size, const glm::vec3& direction,
                                         float fieldOfViewDegrees, float aspect) {
    // The sphere round the box fits the narrower of the two fields of view, with a margin.
    const float radius = glm::length(size) * 0.5f;
    const float halfVertical = glm::radians(fieldOfViewDegrees) * 0.5f;
    // Width scales with the tangent, not the angle: 14 degrees at aspect 1.5 gives about 20.5, at
    // 0.5 about 7.1, then the narrower.
    const float halfHorizontal = std::atan(std::tan(halfVertical) * aspect);
    // Sine, because the edge of view meets the sphere's radius at a right angle. A 4 x 2 x 4 box
    // has radius 3; at 14 degrees the quotient is about 12.4 and the result about 9.9.
    const float distance = radius / std::sin(std::min(halfVertical, halfHorizontal)) * 0.8f;
    return centre + direction * distance;
}

}  // namespace furrow
