#pragma once
// An event wired in a scene file (what an editor wires to a button or a swipe): a list of calls
// to named methods on target objects, plus listeners that code adds at run time.
//
// A call may carry a fixed argument: a value ("arg": "win", 2, 0.5) or an object
// ("arg": {"ref": id, "component": "Animator"}). An event that carries a value of its own
// (WiredEventOf<std::string>, WiredEventOf<float>) hands that value to every call without a
// fixed argument, as a slider hands its new value to whatever listens.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace eng {

class SceneObject;

// nlohmann::json's move is noexcept; the check follows it into a throw that cannot happen there.
struct PersistentCall {  // NOLINT(bugprone-exception-escape)
    Ref<SceneObject> target;
    std::string component;  // optional: the component type on the target
    std::string method;
    nlohmann::json arg;         // optional fixed value
    Ref<Object> objectArg;      // optional fixed object (a scene object or one of its components)
    bool hasObjectArg = false;  // set even when that object has since been destroyed
};

// The wired part that every kind of event shares; scene files read and write it.
class WiredCalls {
public:
    std::vector<PersistentCall> calls;

protected:
    // Each call in order, each one guarded; `value` goes to calls without a fixed argument.
    void InvokeCalls(const nlohmann::json& value) const;
};

class WiredEvent : public WiredCalls {
public:
    void AddListener(const Callback<>& l) { mRuntime.AddListener(l); }
    void RemoveListener(const Callback<>& l) { mRuntime.RemoveListener(l); }
    void RemoveAllListeners() { mRuntime.RemoveAllListeners(); }
    // Wired calls first, in order, then the listeners added by code; each one guarded.
    void Invoke() const {
        InvokeCalls(nullptr);
        mRuntime.Invoke();
    }

private:
    Event<> mRuntime;
};

// An event with one value (a string or a number).
template <class T>
class WiredEventOf : public WiredCalls {
public:
    void AddListener(const Callback<T>& l) { mRuntime.AddListener(l); }
    void RemoveListener(const Callback<T>& l) { mRuntime.RemoveListener(l); }
    void RemoveAllListeners() { mRuntime.RemoveAllListeners(); }
    void Invoke(T value) const {
        InvokeCalls(nlohmann::json(value));
        mRuntime.Invoke(value);
    }

private:
    Event<T> mRuntime;
};

}  // namespace eng
