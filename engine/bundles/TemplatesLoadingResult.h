#pragma once
// The load of several object templates by name: once done, either the templates in the order
// of the names asked for, or an error.
#include <functional>
#include <vector>

#include "engine/bundles/LoadingResult.h"

namespace eng {

class SceneObject;

class TemplatesLoadingResult : public LoadingResult {
public:
    // Templates (never woken, outside every scene): make copies to use them.
    const std::vector<SceneObject*>& Objects() const { return mObjects; }
    // Called once, when the load has ended.
    void OnCallback(std::function<void(TemplatesLoadingResult&)> callback) { mOnDone = std::move(callback); }

private:
    friend class ResourceService;
    friend class TemplatesLoadTask;
    void Finish(std::vector<SceneObject*> objects, std::string error);

    std::vector<SceneObject*> mObjects;
    std::function<void(TemplatesLoadingResult&)> mOnDone;
};

}  // namespace eng
