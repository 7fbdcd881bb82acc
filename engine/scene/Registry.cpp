/*
 * Keeps one table of component factories by type name and one of callable methods by method name.
 * FindTarget and Invoke both go through Match, so a call accepted by the first reaches the same
 * component in the second while the components and tables stay unchanged. Registration must come
 * before the lookups that need it.
 */
#include "engine/scene/Registry.h"

#include <map>

#include "engine/core/SceneObject.h"

namespace eng {

namespace {
struct MethodEntry {
    std::string typeKey;
    Registry::TypeCheck accepts;
    Registry::Invoker invoke;
};
struct Tables {
    std::map<std::string, Registry::Factory> factories;
    std::multimap<std::string, MethodEntry> methods;
};
// Built on first use, so a static initialiser in another file can already register.
Tables& T() {
    static Tables t;
    return t;
}

const MethodEntry* Match(SceneObject* target, const std::string& componentType, const std::string& method,
                         Component** found) {
    if (!target) return nullptr;
    auto range = T().methods.equal_range(method);
    // Component order decides before registration order: if a door and then a lamp both have
    // Toggle, the door's is called.
    for (const auto& c : target->Components()) {
        if (!componentType.empty() && componentType != c->TypeName()) continue;
        for (auto it = range.first; it != range.second; ++it)
            if (it->second.accepts(c.get())) {
                *found = c.get();
                return &it->second;
            }
    }
    return nullptr;
}
}  // namespace

void Registry::AddFactory(const std::string& type, Factory factory) {
    T().factories[type] = std::move(factory);
}

std::shared_ptr<Component> Registry::Create(const std::string& type) {
    auto it = T().factories.find(type);
    return it == T().factories.end() ? nullptr : it->second();
}

void Registry::AddInvoker(const std::string& method, const std::string& typeKey, TypeCheck check, Invoker invoker) {
    auto range = T().methods.equal_range(method);
    // Other types may share the method name, so only an entry with the same type key is replaced.
    for (auto it = range.first; it != range.second; ++it)
        if (it->second.typeKey == typeKey) {
            it->second = MethodEntry{typeKey, std::move(check), std::move(invoker)};
            return;
        }
    T().methods.emplace(method, MethodEntry{typeKey, std::move(check), std::move(invoker)});
}

Component* Registry::FindTarget(SceneObject* target, const std::string& componentType, const std::string& method) {
    Component* found = nullptr;
    Match(target, componentType, method, &found);
    return found;
}

bool Registry::Invoke(SceneObject* target, const std::string& componentType, const std::string& method,
                      const WiredArg& arg) {
    Component* found = nullptr;
    const MethodEntry* entry = Match(target, componentType, method, &found);
    if (!entry) return false;
    // Match ran the type check on this component, which the static_cast in AddMethod's invoker
    // relies on.
    entry->invoke(found, arg);
    return true;
}

}  // namespace eng
