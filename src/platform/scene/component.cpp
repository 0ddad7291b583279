/*
 * Switches a component on and off and passes its tasks to the current world's task runner with the
 * component as owner. SetEnabled and GameObject share onEnableCalled_, which pairs each OnDisable
 * with an earlier OnEnable whichever of them delivers it.
 */
#include "platform/scene/component.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene_content.h"
#include "platform/scene/world.h"

namespace furrow {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The new flag is already stored, so returning here skips only the hook.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_ || destroyPending_) return;
    if (World* world = World::Current(); world && world->constructing()) return;
    if (enabled && !onEnableCalled_) {
        // Set before the call, so an OnEnable that disables its own component still gets the
        // matching OnDisable.
        onEnableCalled_ = true;
        OnEnable();
    } else if (!enabled && onEnableCalled_) {
        onEnableCalled_ = false;
        OnDisable();
    }
}

TaskId Component::StartTask(Task task) {
    World* world = World::Current();
    // An id of 0 means that no task was started.
    if (!world || destroyed_) return 0;
    return world->tasks().Start(std::move(task), this);
}

void Component::StopTask(TaskId id) {
    if (World* world = World::Current()) world->tasks().Stop(id);
}

void Component::StopAllTasks() {
    if (World* world = World::Current()) world->tasks().StopOwnedBy(this);
}

std::string Component::TypeName() const { return SceneContent::Get().TypeName(*this); }

}  // namespace furrow
