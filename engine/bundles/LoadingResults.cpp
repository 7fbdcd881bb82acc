/*
 * Ends and updates the results of template and scene loads on behalf of the tasks that drive them.
 * Values are stored before the end or state callback runs, so that callback can read them from the
 * result it is given.
 */
#include "engine/bundles/SceneLoadingResult.h"
#include "engine/bundles/TemplatesLoadingResult.h"
#include "engine/scene/SceneManager.h"

namespace eng {

void TemplatesLoadingResult::Finish(std::vector<SceneObject*> objects, std::string error) {
    if (error.empty()) {
        mObjects = std::move(objects);
        SetProgress(1);
    } else {
        // Progress stays where it stopped and Objects() stays empty.
        SetError(std::move(error));
    }
    SetDone();
    if (mOnDone) mOnDone(*this);
}

const char* LoadStateName(LoadState state) {
    switch (state) {
        case LoadState::None:
            return "None";
        case LoadState::AssetBundleLoaded:
            return "AssetBundleLoaded";
        case LoadState::SceneActivationReady:
            return "SceneActivationReady";
        case LoadState::Completed:
            return "Completed";
        case LoadState::Failed:
            return "Failed";
    }
    return "?";
}

void SceneLoadingResult::SetAllowSceneActivation(bool allow) {
    // Kept here too, since a caller may choose before the operation exists; Attach then passes the
    // choice on.
    mAllowSceneActivation = allow;
    if (mOperation) mOperation->allowSceneActivation = allow;
}

void SceneLoadingResult::Attach(std::shared_ptr<AsyncOperation> operation) {
    mOperation = std::move(operation);
    mOperation->allowSceneActivation = mAllowSceneActivation;
}

void SceneLoadingResult::SetState(LoadState state) {
    mState = state;
    if (state == LoadState::Completed || state == LoadState::Failed) SetDone();
    if (mOnStateChanged) mOnStateChanged(state, *this);
}

}  // namespace eng
