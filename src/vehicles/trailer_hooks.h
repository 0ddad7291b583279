#pragma once
// How a vehicle reaches into the machine hitched behind it. Towed machines grow their
// lamps and work operations over time; each hook uses what the type has and does nothing
// for what it lacks, so a vehicle works the same with a bare trailer record as with a tool.
#include <string>

#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "vehicles/vehicle_light.h"

namespace furrow::trailer_hooks {

template <class L> void SwitchLamp(const L& lamp, bool on) {
    if constexpr (requires { lamp.get()->TurnLight(on); }) {
        if (auto* l = lamp.get()) l->TurnLight(on);
    } else if constexpr (requires { lamp.begin()->get()->TurnLight(on); }) {
        for (const auto& one : lamp) {
            if (auto* l = one.get()) l->TurnLight(on);
        }
    }
}

// Harvesting headers carry no lamps and are never touched.
template <class T> bool HasLamps(const T& t) {
    if constexpr (requires { t.isHeader; }) return !t.isHeader;
    return true;
}

template <class T> void Stops(const T& t, bool on) {
    if constexpr (requires { t.stops; }) if (HasLamps(t)) SwitchLamp(t.stops, on);
}
template <class T> void Reversing(const T& t, bool on) {
    if constexpr (requires { t.rear_lights; }) if (HasLamps(t)) SwitchLamp(t.rear_lights, on);
}
template <class T> void Position(const T& t, bool on) {
    if constexpr (requires { t.pozitii_spate; }) if (HasLamps(t)) SwitchLamp(t.pozitii_spate, on);
}
template <class T> void Left(const T& t, bool on) {
    if constexpr (requires { t.blinkers_left; }) if (HasLamps(t)) SwitchLamp(t.blinkers_left, on);
}
template <class T> void Right(const T& t, bool on) {
    if constexpr (requires { t.blinkers_right; }) if (HasLamps(t)) SwitchLamp(t.blinkers_right, on);
}

template <class T> void StartAction(T& t) {
    if constexpr (requires { t.StartAction(); }) t.StartAction();
}
template <class T> void StopAction(T& t) {
    if constexpr (requires { t.StopAction(); }) t.StopAction();
}
template <class T> void Detach(T& t) {
    if constexpr (requires { t.Detach(); }) t.Detach();
}

template <class T> void SetColliderActive(const T& t, bool on) {
    if constexpr (requires { t.trailer_collider.get()->SetActive(on); }) {
        if (auto* c = t.trailer_collider.get()) c->SetActive(on);
    }
}

// Cross-fades the machine's animator to its open (work) or close animation, if it has one.
template <class T> void Animate(const T& t, bool open) {
    if constexpr (requires { t.animator.get()->CrossFade(std::string(), 0.1f); t.open_animation; t.close_animation; }) {
        const std::string& state = open ? t.open_animation : t.close_animation;
        if (auto* a = t.animator.get(); a && !state.empty()) a->CrossFade(state, 0.1f);
    }
}

template <class T> void PlayDust(const T& t, bool play) {
    if constexpr (requires { t.dust.begin()->get()->Play(); }) {
        for (const auto& ref : t.dust) {
            if (auto* p = ref.get()) play ? p->Play() : p->Stop();
        }
    }
}

template <class T> int TrailerId(const T& t) {
    if constexpr (requires { t.trailer_id; }) return t.trailer_id;
    return -1;
}

}  // namespace furrow::trailer_hooks
