#pragma once
// A level played from the asset bundles in place of the next shipped one (--bundle-level NAME):
// the name asked for until the level scene is loaded, then the name of the bundled scene that
// is in, so that the level is unloaded by the name it really has.
#include <optional>
#include <string>

#include "engine/core/Engine.h"

namespace Tovric {

class BundleLevel : public eng::System {
public:
    static BundleLevel& Current() { return eng::Engine::Current().GetSystem<BundleLevel>(); }

    void Request(std::string sceneName) { mRequested = std::move(sceneName); }
    // The requested name, once: only the next level comes from the bundles.
    std::optional<std::string> TakeRequest();
    void SetLoaded(std::string sceneName) { mLoaded = std::move(sceneName); }
    // The bundled level scene that is in, once: it is unloaded only once.
    std::optional<std::string> TakeLoaded();

private:
    std::optional<std::string> mRequested;
    std::optional<std::string> mLoaded;
};

}  // namespace Tovric
