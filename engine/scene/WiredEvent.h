#pragma once
// An event wired in a scene file (what an editor wires to a button or a swipe): a list of calls
// to named methods on target objects, plus listeners that code adds at run time.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace eng {

class SceneObject;

struct PersistentCall {
    Ref<SceneObject> target;
    std::string component;  // optional: the component type on the target
    std::string method;
    nlohmann::json arg;  // optional argument
};

class WiredEvent {
public:
    std::vector<PersistentCall> calls;

    void AddListener(const Callback<>& l) { mRuntime.AddListener(l); }
    void RemoveListener(const Callback<>& l) { mRuntime.RemoveListener(l); }
    void RemoveAllListeners() { mRuntime.RemoveAllListeners(); }
    // Wired calls first, in order, then the listeners added by code; each one guarded.
    void Invoke() const;
    bool HasAny() const { return !calls.empty() || !mRuntime.Empty(); }

private:
    Event<> mRuntime;
};

}  // namespace eng
