#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace furrow {

using TaskId = uint64_t;
class AsyncOperationState;

// What a suspended task waits for before the scheduler resumes it.
struct TaskWait {
    enum class Kind { Frames, GameTime, RealTime, Until, Async };
    Kind kind = Kind::Frames;
    int64_t resumeFrame = 0;   // Frames: resume once frameCount reaches this
    double resumeTime = 0.0;   // GameTime/RealTime: resume once the clock reaches this
    std::function<bool()> until;
    std::shared_ptr<AsyncOperationState> operation;
};

// A coroutine that a component runs over several frames. Write it as a member function
// returning Task and use co_await with NextFrame(), WaitForSeconds(s), WaitUntil(f), an
// AsyncOperation, or another Task (which then runs as a nested step).
class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr error;
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    // Awaiting a task from another task runs it to completion as a nested step.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume() const {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitable that parks the running task until its wait is satisfied.
struct WaitAwaiter {
    TaskWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) noexcept;
    void await_resume() const noexcept {}
};

// Resume on the next frame (frame waits go on even while game time stands still).
WaitAwaiter NextFrame();
WaitAwaiter WaitFrames(int frames);
// Resume after this many seconds of game time (stands still at time scale 0).
WaitAwaiter WaitForSeconds(float seconds);
WaitAwaiter WaitForSecondsRealtime(float seconds);
// Resume on the first frame on which the condition holds (checked once per frame).
WaitAwaiter WaitUntil(std::function<bool()> condition);

}  // namespace furrow
