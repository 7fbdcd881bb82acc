#pragma once
// The application's registry of shared services, one per type: the resource service is found
// here by whoever needs bundles. Lives as long as the running engine, so each test starts empty.
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Engine.h"

namespace eng {

class ServiceRegistry : public System {
public:
    static ServiceRegistry& Current() { return Engine::Current().GetSystem<ServiceRegistry>(); }

    // Replaces an earlier service of the same type.
    template <class T>
    void Register(std::shared_ptr<T> service) {
        mServices[std::type_index(typeid(T))] = std::move(service);
    }
    // The registered service, or nothing.
    template <class T>
    std::shared_ptr<T> Resolve() const {
        auto it = mServices.find(std::type_index(typeid(T)));
        return it == mServices.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> mServices;
};

}  // namespace eng
