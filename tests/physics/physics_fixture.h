/*
 * Builds small physics scenes and records the events in them. The Make functions put a named,
 * positioned object with its collider into a world the caller owns and return it for further
 * setup; StepFrames then advances that world. An EventRecorder added as a component collects the
 * callbacks raised meanwhile, so a test can count and inspect them afterwards.
 */
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/terrain_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

namespace furrow::test {

// Writes down every physics event its object receives, with the other side's tag as it
// read at that moment.
class EventRecorder : public Component {
public:
    struct Entry {
        std::string kind;
        std::string otherName;
        std::string otherTag;
        int64_t frame;
    };
    std::vector<Entry> log;
    std::vector<Collision> collisions;

    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
    void OnCollisionEnter(const Collision& c) override {
        // The Collision is stored before the log entry, so the n-th element of collisions belongs
        // to the n-th "collision" entry in log.
        collisions.push_back(c);
        Note("collision", *c.collider);
    }
    int Count(const std::string& kind) const {
        int n = 0;
        for (const Entry& e : log) n += e.kind == kind;
        return n;
    }

private:
    // Copies name and tag into the entry, so it still shows the old values after the other object
    // is retagged or destroyed.
    void Note(const std::string& kind, Collider& other) {
        log.push_back({kind, other.gameObject()->name(), other.gameObject()->tag(), Time::frameCount});
    }
};

inline GameObject* MakeBox(World& world, const std::string& name, const glm::vec3& position, const glm::vec3& size,
                           bool trigger = false) {
    GameObject* go = world.CreateGameObject(name);
    go->transform().SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return go;
}

inline GameObject* MakeGround(World& world, float tiltDegrees = 0.0f) {
    // A 1 m thick box centred at y = -0.5 has its top face at y = 0 while the tilt is zero.
    GameObject* ground = MakeBox(world, "Ground", glm::vec3(0, -0.5f, 0), glm::vec3(3000, 1, 3000));
    ground->transform().SetEulerAngles(glm::vec3(tiltDegrees, 0, 0));
    return ground;
}

inline GameObject* MakeBall(World& world, const std::string& name, const glm::vec3& position, float radius = 0.5f,
                            float mass = 1.0f) {
    GameObject* go = world.CreateGameObject(name);
    go->transform().SetPosition(position);
    go->AddComponent<SphereCollider>()->radius = radius;
    go->AddComponent<Rigidbody>()->mass = mass;
    return go;
}

// Fixed physics steps of 0.025 s, one per frame.
inline void StepFrames(World& world, int frames, float dt = 0.025f) {
    // The fixed step is global and keeps this value after the call, so a test that needs another
    // step must set it after its last StepFrames.
    Time::fixedDeltaTime = dt;
    for (int i = 0; i < frames; ++i) world.Step(dt);
}

}  // namespace furrow::test
