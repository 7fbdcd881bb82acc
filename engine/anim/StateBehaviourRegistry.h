#pragma once
// State behaviour types by the name scene files use for them.
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/StateMachineBehaviour.h"

namespace eng {

class StateBehaviourRegistry {
public:
    using Factory = std::function<std::shared_ptr<StateMachineBehaviour>()>;

    template <class T>
    static void Add() {
        AddFactory(T::kTypeName, [] { return std::make_shared<T>(); });
    }
    static void AddFactory(const std::string& type, Factory factory);
    // Null for a name nobody registered.
    static std::shared_ptr<StateMachineBehaviour> Create(const std::string& type);
};

}  // namespace eng
