#pragma once
// Component types by name (for scene files) and the methods that wired events may call.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

class SceneObject;

class Registry {
public:
    using Factory = std::function<std::shared_ptr<Component>()>;
    using Invoker = std::function<void(Component* c, const nlohmann::json& arg)>;
    using TypeCheck = std::function<bool(Component* c)>;

    template <class T>
    static void AddComponent() {
        AddFactory(T::kTypeName, [] { return std::make_shared<T>(); });
    }
    static void AddFactory(const std::string& type, Factory factory);
    static std::shared_ptr<Component> Create(const std::string& type);
    static bool HasComponent(const std::string& type);

    // Registers `T::method` as a target for wired events; it may take no argument or one of
    // bool, int, float or std::string (taken from the call's "arg").
    template <class T, class... Args>
    static void AddMethod(const std::string& name, void (T::*method)(Args...)) {
        static_assert(sizeof...(Args) <= 1, "wired methods take at most one argument");
        AddInvoker(
            name, typeid(T).name(), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; },
            [method](Component* c, const nlohmann::json& arg) {
                auto* t = static_cast<T*>(c);
                if constexpr (sizeof...(Args) == 0) {
                    (void)arg;
                    (t->*method)();
                } else {
                    using A = std::decay_t<std::tuple_element_t<0, std::tuple<Args...>>>;
                    (t->*method)(arg.is_null() ? A{} : arg.get<A>());
                }
            });
    }
    // Registering the same method of the same type again replaces the earlier entry.
    static void AddInvoker(const std::string& method, const std::string& typeKey, TypeCheck check, Invoker invoker);

    // The component on `target` that the call would reach (type name optional), or null.
    static Component* FindTarget(SceneObject* target, const std::string& componentType, const std::string& method);
    // Calls the method on the first matching component; false when none has it.
    static bool Invoke(SceneObject* target, const std::string& componentType, const std::string& method,
                       const nlohmann::json& arg);
};

}  // namespace eng
