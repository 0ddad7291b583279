#pragma once
#include <coroutine>
#include <memory>
#include <vector>

#include "platform/scene/object.h"
#include "platform/scene/task.h"

namespace furrow {

class Component;

// Runs the world's tasks: resumes each one whose wait is satisfied, once per frame, and
// ends tasks whose owner is gone. An exception escaping a task is logged with its owner's
// type and object name and ends that task only.
class TaskScheduler {
public:
    TaskId Start(Task task, Component* owner);
    void Stop(TaskId id);
    void StopOwnedBy(const Component* owner);
    void ResumeReady();
    void ClearAll();
    size_t count() const { return entries_.size(); }
    bool IsRunning(TaskId id) const;

    // The task being resumed right now (awaiters record their wait on it).
    struct Entry;
    static Entry* Running();

    struct Entry {
        TaskId id = 0;
        Task root;
        std::coroutine_handle<> leaf;
        TaskWait wait;
        Component* owner = nullptr;          // only dereferenced while ownerLife is alive
        std::weak_ptr<ObjectLife> ownerLife;
        bool hasOwner = false;
        bool finished = false;
    };

private:
    bool Ready(const Entry& entry) const;
    void Resume(Entry& entry);
    void ReportFailure(const Entry& entry, std::exception_ptr error) const;
    void RemoveFinished();

    std::vector<std::unique_ptr<Entry>> entries_;
    TaskId nextId_ = 1;
    int resumeDepth_ = 0;
};

}  // namespace furrow
