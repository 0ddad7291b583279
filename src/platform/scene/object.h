#pragma once
#include <memory>

namespace furrow {

// Shared liveness flag of one engine object. References hold it weakly, so they can tell
// when the object is gone even after its memory is reused.
struct ObjectLife {
    bool alive = true;
};

// Base of everything a Ref<T> can point at: game objects and components.
class Object {
public:
    Object() : life_(std::make_shared<ObjectLife>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<ObjectLife>& life() const { return life_; }

protected:
    // For parts that live and die with another object (a transform with its game object).
    explicit Object(std::shared_ptr<ObjectLife> shared) : life_(std::move(shared)) {}
    void MarkDead() { life_->alive = false; }

private:
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace furrow
