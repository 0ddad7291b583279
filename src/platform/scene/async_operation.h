#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/task.h"

namespace furrow {

// Shared progress of an asynchronous operation (a scene load).
class AsyncOperationState {
public:
    bool isDone = false;
    float progress = 0.0f;
    std::string error;  // set when the operation failed; isDone is then true too
};

// Handle to an asynchronous operation. A task can co_await it; the task resumes on the
// frame after the operation completes.
class AsyncOperation {
public:
    AsyncOperation() : state_(std::make_shared<AsyncOperationState>()) {}
    explicit AsyncOperation(std::shared_ptr<AsyncOperationState> state) : state_(std::move(state)) {}

    bool isDone() const { return state_->isDone; }
    float progress() const { return state_->progress; }
    const std::string& error() const { return state_->error; }
    const std::shared_ptr<AsyncOperationState>& state() const { return state_; }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) noexcept {
        TaskWait wait;
        wait.kind = TaskWait::Kind::Async;
        wait.operation = state_;
        WaitAwaiter{std::move(wait)}.await_suspend(h);
    }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<AsyncOperationState> state_;
};

}  // namespace furrow
