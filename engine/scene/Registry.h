#pragma once
// Component types by name (for scene files) and the methods that wired events may call.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

class SceneObject;

// What a wired call hands to its method: a value, or an object for methods that take one.
struct WiredArg {
    nlohmann::json value;
    Object* object = nullptr;
};

class Registry {
public:
    using Factory = std::function<std::shared_ptr<Component>()>;
    using Invoker = std::function<void(Component* c, const WiredArg& arg)>;
    using TypeCheck = std::function<bool(Component* c)>;

    template <class T>
    static void AddComponent() {
        AddFactory(T::kTypeName, [] { return std::make_shared<T>(); });
    }
    static void AddFactory(const std::string& type, Factory factory);
    static std::shared_ptr<Component> Create(const std::string& type);

    // Registers `T::method` as a target for wired events; it may take no argument, one of
    // bool, int, float or std::string (the call's "arg", else the event's value), or a pointer
    // to an engine object type (the call's object argument; null when it is of another type).
    template <class T, class... Args>
    static void AddMethod(const std::string& name, void (T::*method)(Args...)) {
        static_assert(sizeof...(Args) <= 1, "wired methods take at most one argument");
        AddInvoker(
            name, typeid(T).name(), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; },
            [method](Component* c, const WiredArg& arg) {
                auto* t = static_cast<T*>(c);
                if constexpr (sizeof...(Args) == 0) {
                    (void)arg;
                    (t->*method)();
                } else {
                    using A = std::decay_t<std::tuple_element_t<0, std::tuple<Args...>>>;
                    if constexpr (std::is_pointer_v<A>) {
                        using P = std::remove_cv_t<std::remove_pointer_t<A>>;
                        static_assert(std::is_base_of_v<Object, P>, "object arguments are engine objects");
                        (t->*method)(dynamic_cast<P*>(arg.object));
                    } else {
                        (t->*method)(arg.value.is_null() ? A{} : arg.value.get<A>());
                    }
                }
            });
    }
    // Registering the same method of the same type again replaces the earlier entry.
    static void AddInvoker(const std::string& method, const std::string& typeKey, TypeCheck check, Invoker invoker);

    // The component on `target` that the call would reach (type name optional), or null.
    static Component* FindTarget(SceneObject* target, const std::string& componentType, const std::string& method);
    // Calls the method on the first matching component; false when none has it.
    static bool Invoke(SceneObject* target, const std::string& componentType, const std::string& method,
                       const WiredArg& arg);
    static bool Invoke(SceneObject* target, const std::string& componentType, const std::string& method,
                       const nlohmann::json& arg) {
        return Invoke(target, componentType, method, WiredArg{arg, nullptr});
    }
};

}  // namespace eng
