#pragma once
// Base of every manager: one live instance per type, reachable from anywhere. A second
// component of the same type removes its whole object, so a scene may carry a manager that
// already exists (a scene loaded again) without making a duplicate.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace Tovric {

template <class T>
class Singleton : public eng::Component {
public:
    // The live instance, or null before the first one is created and after it is destroyed.
    static T* instance() { return sInstance.Get(); }
    static bool instanceExists() { return sInstance.Get() != nullptr; }
    // The live instance for callers that rely on the scenes having created it. When it is
    // missing this throws (naming the type), which ends only the callback that needed it.
    static T& Require() {
        if (T* t = sInstance.Get()) return *t;
        throw eng::NullReference(std::string("no ") + T::kTypeName + " exists");
    }

protected:
    void Awake() override {
        if (instanceExists()) {
            eng::Destroy(GetObject());
            return;
        }
        sInstance = static_cast<T*>(this);
    }
    void OnDestroy() override {
        if (sInstance.Get() == this) sInstance = nullptr;
    }
    // True when this component is the live instance (not a duplicate waiting to be removed).
    bool IsInstance() const { return sInstance.Get() == this; }

private:
    static inline eng::Ref<T> sInstance;
};

}  // namespace Tovric
