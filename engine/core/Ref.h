#pragma once
// Weak handle to an engine object. It reads as absent once the object has been destroyed,
// however many handles still point at it.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Object.h"

namespace eng {

struct NullReference : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Type-erased part, so that scene loading can fill any Ref<T> through one interface.
class RefBase {
public:
    Object* GetObjectBase() const {
        auto p = mWeak.lock();
        if (!p || p->IsDestroyed()) return nullptr;
        return p.get();
    }
    void SetObjectBase(Object* o) {
        if (o)
            mWeak = o->weak_from_this();
        else
            mWeak.reset();
    }

protected:
    std::weak_ptr<Object> mWeak;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { SetObjectBase(static_cast<Object*>(p)); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        SetObjectBase(static_cast<Object*>(static_cast<T*>(other.Get())));
    }

    T* Get() const { return static_cast<T*>(GetObjectBase()); }
    T* operator->() const {
        T* p = Get();
        if (!p) throw NullReference("reference to a missing or destroyed object");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
};

}  // namespace eng
