/*
 * Keeps a map from type name to the function that builds that behaviour; Create calls the matching
 * one.
 */
#include "engine/anim/StateBehaviourRegistry.h"

#include <map>

namespace eng {

namespace {
// Built on first use, so registering during static initialisation is possible.
std::map<std::string, StateBehaviourRegistry::Factory>& Factories() {
    static std::map<std::string, StateBehaviourRegistry::Factory> factories;
    return factories;
}
}  // namespace

void StateBehaviourRegistry::AddFactory(const std::string& type, Factory factory) {
    // Registering a name again replaces its factory.
    Factories()[type] = std::move(factory);
}

std::shared_ptr<StateMachineBehaviour> StateBehaviourRegistry::Create(const std::string& type) {
    auto it = Factories().find(type);
    return it == Factories().end() ? nullptr : it->second();
}

}  // namespace eng
