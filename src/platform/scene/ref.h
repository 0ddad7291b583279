#pragma once
#include <memory>
#include <type_traits>

#include "platform/scene/object.h"

namespace furrow {

// A checked weak reference to a game object or component. It reads as null once its target
// has been destroyed (at the end of the frame in which Destroy was called).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) { Reset(other.get()); }

    T* get() const {
        auto life = life_.lock();
        return (life && life->alive) ? target_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

    void Reset(T* target = nullptr) {
        target_ = target;
        life_ = target ? std::weak_ptr<ObjectLife>(static_cast<const Object*>(target)->life())
                       : std::weak_ptr<ObjectLife>();
    }

private:
    T* target_ = nullptr;
    std::weak_ptr<ObjectLife> life_;
};

}  // namespace furrow
