#pragma once
// The load of a scene from the bundles. States in order: AssetBundleLoaded (the bundle is in
// and the scene file read), SceneActivationReady (only while activation is held back: the
// scene is loaded and waits), then Completed, or Failed at any point.
#include <functional>
#include <memory>

#include "engine/bundles/LoadingResult.h"

namespace eng {

class AsyncOperation;
struct Scene;

enum class LoadState { None, AssetBundleLoaded, SceneActivationReady, Completed, Failed };

const char* LoadStateName(LoadState state);

class SceneLoadingResult : public LoadingResult {
public:
    LoadState State() const { return mState; }
    // The scene once Completed, else nothing.
    Scene* GetScene() const { return mScene; }

    // False holds the scene back once it is loaded, without creating its objects, until set
    // to true (from a state callback or at any later time).
    bool AllowSceneActivation() const { return mAllowSceneActivation; }
    void SetAllowSceneActivation(bool allow);

    void OnStateChangedCallback(std::function<void(LoadState, SceneLoadingResult&)> callback) {
        mOnStateChanged = std::move(callback);
    }

private:
    friend class SceneLoadTask;
    void SetState(LoadState state);
    void Attach(std::shared_ptr<AsyncOperation> operation);

    LoadState mState = LoadState::None;
    Scene* mScene = nullptr;
    bool mAllowSceneActivation = true;
    std::shared_ptr<AsyncOperation> mOperation;
    std::function<void(LoadState, SceneLoadingResult&)> mOnStateChanged;
};

}  // namespace eng
