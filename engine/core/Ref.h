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
//
// Reading a handle is on every per-frame path, so it does not lock the weak pointer (two atomic
// read-modify-writes): objects live and die on the main thread only, so while the weak pointer
// has not expired the raw pointer beside it is still the live object.
class RefBase {
public:
    Object* GetObjectBase() const {
        if (!mObject || mWeak.expired() || mObject->IsDestroyed()) return nullptr;
        return mObject;
    }
    void SetObjectBase(Object* o) {
        if (o)
            mWeak = o->weak_from_this();
        else
            mWeak.reset();
        // An object not (or no longer) owned by a shared pointer reads as absent, as before.
        mObject = mWeak.expired() ? nullptr : o;
    }

protected:
    std::weak_ptr<Object> mWeak;
    Object* mObject = nullptr;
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
