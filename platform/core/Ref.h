#pragma once
// Ref<T>: the only way game code keeps a reference to an entity or a component across calls.
// It reads as missing (null) once its target has been destroyed; it never dangles.

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "platform/core/Object.h"

namespace ef {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT(google-explicit-constructor): implicit by design, like a pointer
        if (target) id_ = static_cast<const Object*>(target)->id();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    // The target, or null when there is none or it has been destroyed.
    T* get() const {
        if (!id_.table) return nullptr;
        return static_cast<T*>(id_.table->find(id_.index, id_.generation));
    }
    T* operator->() const {
        T* target = get();
        assert(target && "dereferencing a missing object");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

    void reset() { id_ = {}; }

private:
    ObjectId id_;
};

}  // namespace ef
