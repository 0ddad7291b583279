/*
 * Drives coroutines stored as entries: Start runs a task up to its first wait, and ResumeReady
 * later tests the stored waits and resumes the tasks that are due. Resume publishes the current
 * entry in g_running, where awaiters record the wait and the innermost suspended coroutine, the
 * leaf. Nested tasks share the entry of their root and pass control to each other directly.
 * Entries are marked finished first and destroyed in a separate sweep, since a coroutine must not
 * be destroyed while it runs.
 */
#include "platform/scene/task_scheduler.h"

#include <algorithm>
#include <stdexcept>

#include "platform/scene/async_operation.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "platform/scene/time.h"

namespace furrow {

namespace {
TaskScheduler::Entry* g_running = nullptr;

TaskWait FrameWait(int frames) {
    TaskWait wait;
    wait.kind = TaskWait::Kind::Frames;
    // At least one frame ahead: in frame 10, a count of 0 gives 11 and a count of 3 gives 13.
    wait.resumeFrame = Time::frameCount + std::max(frames, 1);
    return wait;
}
}  // namespace

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto continuation = h.promise().continuation;
    // A root task has nobody to continue, so control returns to Resume. The frame stays suspended
    // at its end, which lets Resume still read done() and the stored error.
    if (!continuation) return std::noop_coroutine();
    if (g_running) g_running->leaf = continuation;
    return continuation;
}

std::coroutine_handle<> Task::await_suspend(std::coroutine_handle<> parent) noexcept {
    handle_.promise().continuation = parent;
    if (g_running) g_running->leaf = handle_;
    // Tasks are created suspended, so handing over the child's handle is what starts it. It runs
    // within the same resume and costs no extra frame.
    return handle_;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<> h) noexcept {
    if (!g_running) return;  // awaited outside the scheduler: nothing will resume it
    g_running->wait = std::move(wait);
    // The leaf may be a nested step; resuming it directly continues at the exact await, while the
    // tasks above it stay suspended.
    g_running->leaf = h;
}

WaitAwaiter NextFrame() { return WaitAwaiter{FrameWait(1)}; }
WaitAwaiter WaitFrames(int frames) { return WaitAwaiter{FrameWait(frames)}; }

WaitAwaiter WaitForSeconds(float seconds) {
    TaskWait wait;
    wait.kind = TaskWait::Kind::GameTime;
    // The deadline is fixed when the wait is created: 2.5 seconds asked for at time 10 end on the
    // first check at 12.5 or later.
    wait.resumeTime = Time::time + seconds;
    return WaitAwaiter{std::move(wait)};
}

WaitAwaiter WaitForSecondsRealtime(float seconds) {
    TaskWait wait;
    wait.kind = TaskWait::Kind::RealTime;
    wait.resumeTime = Time::realtimeSinceStartup + seconds;
    return WaitAwaiter{std::move(wait)};
}

WaitAwaiter WaitUntil(std::function<bool()> condition) {
    TaskWait wait;
    wait.kind = TaskWait::Kind::Until;
    wait.until = std::move(condition);
    // Checked from the next frame on, like every other wait.
    wait.resumeFrame = Time::frameCount + 1;
    return WaitAwaiter{std::move(wait)};
}

TaskScheduler::Entry* TaskScheduler::Running() { return g_running; }

TaskId TaskScheduler::Start(Task task, Component* owner) {
    // Ids count up from 1, so 0 can stand for "no task".
    if (!task.valid()) return 0;
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->leaf = task.handle();
    entry->root = std::move(task);
    if (owner) {
        entry->owner = owner;
        entry->ownerLife = owner->life();
        entry->hasOwner = true;
    }
    // The entry lives on the heap, so this pointer holds even if the task starts others and
    // entries_ reallocates.
    Entry* raw = entry.get();
    entries_.push_back(std::move(entry));
    Resume(*raw);  // runs at once up to its first wait
    return raw->id;
}

void TaskScheduler::Stop(TaskId id) {
    for (auto& entry : entries_) {
        if (entry->id == id) entry->finished = true;
    }
    // A task may stop itself or one that is resuming it. While anything is being resumed the entry
    // is only marked, and a later sweep destroys it.
    if (resumeDepth_ == 0) RemoveFinished();
}

void TaskScheduler::StopOwnedBy(const Component* owner) {
    for (auto& entry : entries_) {
        if (entry->hasOwner && entry->owner == owner) entry->finished = true;
    }
    if (resumeDepth_ == 0) RemoveFinished();
}

bool TaskScheduler::IsRunning(TaskId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const auto& e) { return e->id == id && !e->finished; });
}

void TaskScheduler::ClearAll() {
    for (auto& entry : entries_) entry->finished = true;
    if (resumeDepth_ == 0) RemoveFinished();
}

bool TaskScheduler::Ready(const Entry& entry) const {
    const TaskWait& wait = entry.wait;
    switch (wait.kind) {
        case TaskWait::Kind::Frames: return Time::frameCount >= wait.resumeFrame;
        case TaskWait::Kind::GameTime: return Time::time >= wait.resumeTime;
        case TaskWait::Kind::RealTime: return Time::realtimeSinceStartup >= wait.resumeTime;
        // The frame test comes first, so the condition is not called in the frame that created the
        // wait. An empty condition is never ready, nor is an Async wait without an operation.
        case TaskWait::Kind::Until: return Time::frameCount >= wait.resumeFrame && wait.until && wait.until();
        case TaskWait::Kind::Async: return wait.operation && wait.operation->isDone;
    }
    return false;
}

void TaskScheduler::Resume(Entry& entry) {
    // Resumes can nest when a running task starts another. Restoring the outer entry afterwards
    // makes the outer task's next wait land on its own entry.
    Entry* previous = g_running;
    g_running = &entry;
    ++resumeDepth_;
    // A wait that is not replaced by the next await means "next frame".
    entry.wait = FrameWait(1);
    try {
        entry.leaf.resume();
    } catch (...) {
        entry.root.handle().promise().error = std::current_exception();
    }
    --resumeDepth_;
    g_running = previous;
    if (entry.root.done()) {
        entry.finished = true;
        // Only the root's error is looked at here. A nested task's error is rethrown in the task
        // awaiting it and reaches the root if nobody catches it on the way.
        if (auto error = entry.root.handle().promise().error) ReportFailure(entry, error);
    }
}

void TaskScheduler::ReportFailure(const Entry& entry, std::exception_ptr error) const {
    std::string where = "a task";
    // The owner may have died while the task ran, so it is checked before being dereferenced;
    // otherwise the message just says "a task".
    if (entry.hasOwner && !entry.ownerLife.expired() && entry.ownerLife.lock()->alive) {
        const GameObject* go = entry.owner->gameObject();
        where = "a task of " + entry.owner->TypeName() + " on '" + (go ? go->name() : std::string("?")) + "'";
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(where + " failed: " + e.what());
    } catch (...) {
        Log::Error(where + " failed with an unknown exception");
    }
}

void TaskScheduler::ResumeReady() {
    // Tasks started while resuming wait for their first wait to end on a later frame.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& entry = *entries_[i];
        if (entry.finished) continue;
        if (entry.hasOwner) {
            auto life = entry.ownerLife.lock();
            // The lock fails once nobody holds the flag, and alive is false when the object died
            // but something still shares the flag. Either way the task ends without touching its
            // owner.
            if (!life || !life->alive) {
                entry.finished = true;
                continue;
            }
        }
        if (Ready(entry)) Resume(entry);
    }
    RemoveFinished();
}

void TaskScheduler::RemoveFinished() {
    // Destroying a task's frame may run destructors that stop other tasks; collect first.
    std::vector<std::unique_ptr<Entry>> done;
    for (auto& entry : entries_) {
        if (entry->finished) done.push_back(std::move(entry));
    }
    // The moved-from slots must go before done is cleared: a destructor run there may call Stop,
    // which dereferences every entry in the list.
    std::erase_if(entries_, [](const auto& e) { return !e; });
    done.clear();
}

}  // namespace furrow
