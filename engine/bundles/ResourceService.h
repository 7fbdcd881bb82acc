#pragma once
// The game's way to bundled content: templates by name and scenes by name, found through the
// path parser and brought in by the bundle manager. Every load ends in a later frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/bundles/BundleManager.h"
#include "engine/bundles/BundlePathParser.h"
#include "engine/bundles/SceneLoadingResult.h"
#include "engine/bundles/TemplatesLoadingResult.h"
#include "engine/scene/SceneManager.h"

namespace eng {

class ResourceService {
public:
    ResourceService(std::shared_ptr<BundlePathParser> pathParser, std::shared_ptr<BundleManager> manager);

    // Template names as the path parser takes them ("Tree", or an entry path).
    std::shared_ptr<TemplatesLoadingResult> LoadTemplatesAsync(const std::vector<std::string>& names);
    // "Stage_1" or "Scenes/Stage_1".
    std::shared_ptr<SceneLoadingResult> LoadSceneAsync(const std::string& sceneName,
                                                       LoadSceneMode mode = LoadSceneMode::Single);

private:
    std::shared_ptr<BundlePathParser> mPathParser;
    std::shared_ptr<BundleManager> mManager;
};

}  // namespace eng
