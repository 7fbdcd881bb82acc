/*
 * Runs template and scene loads from bundles as small state machines stepped once a frame. Each
 * load call makes a result for the caller and a task that looks up the paths and requests the
 * bundles in its constructor, then registers the task's Step with BundleTasks. Step returns false
 * while it waits and true once the result has its end, success or error. Errors found in a
 * constructor are stored and reported by the first Step, so the caller holds the result before the
 * load can end.
 */
#include "engine/bundles/ResourceService.h"

#include "engine/bundles/BundleDocuments.h"
#include "engine/bundles/BundleTasks.h"

namespace eng {

// One template load: waits for every bundle it needs, then builds the templates in name order.
class TemplatesLoadTask {
public:
    // Requests the bundles for all names up front, so they come in side by side. The first unknown
    // name stops the lookup and fails the whole load; bundles already requested by then still come
    // in. The parser and manager are used only here and not kept.
    TemplatesLoadTask(std::shared_ptr<TemplatesLoadingResult> result, const std::vector<std::string>& names,
                      const BundlePathParser& parser, BundleManager& manager)
        : mResult(std::move(result)) {
        for (const std::string& name : names) {
            const auto location = parser.Parse(name);
            if (!location) {
                mError = "template '" + name + "' is in no bundle of the manifest";
                return;
            }
            mParts.push_back({location->entry, manager.LoadBundle(*location->bundle)});
        }
    }

    bool Step() {
        if (!mError.empty()) return End({});
        float progress = 0;
        bool allIn = true;
        for (const Part& p : mParts) {
            progress += p.request->progress;
            allIn = allIn && p.request->done;
        }
        // A failed request counts as done, so an error is reported only after the other bundles
        // have ended too. With two bundles at 1.0 and 0.5 the progress is 0.9 * 1.5 / 2 = 0.675.
        // An empty name list never gets in here, which also keeps the division from meeting zero.
        if (!allIn) {
            // The last tenth is the building of the templates.
            mResult->SetProgress(0.9f * progress / float(mParts.size()));
            return false;
        }
        std::vector<SceneObject*> objects;
        for (const Part& p : mParts) {
            // All or nothing: the first part in name order without a bundle ends the load with an
            // empty list, even if others came in.
            if (!p.request->bundle) {
                mError = p.request->error;
                return End({});
            }
            // Caught here because BundleTasks drops a step that throws, and the result would then
            // never finish.
            try {
                objects.push_back(BundlePrefab(*p.request->bundle, p.entry));
            } catch (const std::exception& e) {
                mError = e.what();
                return End({});
            }
        }
        return End(std::move(objects));
    }

private:
    struct Part {
        std::string entry;
        std::shared_ptr<BundleRequest> request;
    };
    bool End(std::vector<SceneObject*> objects) {
        mResult->Finish(std::move(objects), mError);
        return true;
    }

    std::shared_ptr<TemplatesLoadingResult> mResult;
    std::vector<Part> mParts;
    std::string mError;
};

// One scene load: the bundle (first half of the progress), then the scene manager's load,
// which may be held back before activation.
class SceneLoadTask {
public:
    SceneLoadTask(std::shared_ptr<SceneLoadingResult> result, const std::string& sceneName, LoadSceneMode mode,
                  const BundlePathParser& parser, BundleManager& manager)
        : mResult(std::move(result)), mMode(mode) {
        // A bare "Stage_1" becomes "Scenes/Stage_1", which the parser looks for under scenes/; a
        // name that already has a slash is passed on unchanged.
        const std::string path = sceneName.find('/') == std::string::npos ? "Scenes/" + sceneName : sceneName;
        const auto location = parser.Parse(path);
        if (!location) {
            mError = "scene '" + sceneName + "' is in no bundle of the manifest";
            return;
        }
        mEntry = location->entry;
        // The scene's name comes from the entry, since the caller may have given a path:
        // "scenes/Stage_1.json" has its last slash at 6, leaving "Stage_1.json", and dropping 5
        // characters gives "Stage_1". The same name is used to build the scene and to find it at
        // the end.
        const size_t slash = mEntry.rfind('/');
        mSceneName = mEntry.substr(slash == std::string::npos ? 0 : slash + 1);
        if (mSceneName.ends_with(".json")) mSceneName.resize(mSceneName.size() - 5);
        mRequest = manager.LoadBundle(*location->bundle);
    }

    // mOperation tells the two phases apart: null while the bundle is on its way, set once the
    // scene manager has taken over. The stored error must be tested first, because mRequest is
    // null when the constructor found no location.
    bool Step() {
        if (!mError.empty()) return Fail(mError);
        if (!mOperation) return StepBundle();
        if (mOperation->failed()) return Fail(mOperation->error());
        if (mOperation->isDone()) {
            // The scene is set before progress and state, so a callback run by either already
            // finds it.
            mResult->mScene = SceneManager::GetSceneByName(mSceneName);
            mResult->SetProgress(1);
            mResult->SetState(LoadState::Completed);
            return true;
        }
        // The state test makes this happen once, however many frames activation is held back. If
        // the operation is already done at the next step, the load goes to Completed without
        // passing through this state.
        if (mOperation->progress() >= 0.9f && mResult->State() != LoadState::SceneActivationReady) {
            mResult->SetProgress(0.9f);
            mResult->SetState(LoadState::SceneActivationReady);
        }
        return false;
    }

private:
    bool StepBundle() {
        mResult->SetProgress(0.5f * mRequest->progress);
        if (!mRequest->done) return false;
        if (!mRequest->bundle) return Fail(mRequest->error);
        SceneDocument scene;
        try {
            scene = {mSceneName, mRequest->bundle->info.fileName + ":" + mEntry,
                     ReadBundleDocument(*mRequest->bundle, mEntry)};
        } catch (const std::exception& e) {
            return Fail(e.what());
        }
        mResult->SetProgress(0.5f);
        mResult->SetState(LoadState::AssetBundleLoaded);
        // Setting mOperation ends the bundle phase, so the scene is requested only once; its
        // progress is first looked at in the next frame's step.
        mOperation = SceneManager::LoadSceneAsync(std::move(scene), mMode);
        // A bundled scene that cannot be built fails this load, and its caller plays on.
        mOperation->failureHandled = true;
        mResult->Attach(mOperation);
        return false;
    }
    // The error goes in before the state, so whatever reacts to Failed can read it. The returned
    // true makes BundleTasks drop the step.
    bool Fail(const std::string& error) {
        mResult->SetError(error);
        mResult->SetState(LoadState::Failed);
        return true;
    }

    std::shared_ptr<SceneLoadingResult> mResult;
    LoadSceneMode mMode;
    std::string mEntry;
    std::string mSceneName;
    std::string mError;
    std::shared_ptr<BundleRequest> mRequest;
    std::shared_ptr<AsyncOperation> mOperation;
};

// Both pointers must be non-null, as every load dereferences them.
ResourceService::ResourceService(std::shared_ptr<BundlePathParser> pathParser, std::shared_ptr<BundleManager> manager)
    : mPathParser(std::move(pathParser)), mManager(std::move(manager)) {}

std::shared_ptr<TemplatesLoadingResult> ResourceService::LoadTemplatesAsync(const std::vector<std::string>& names) {
    auto result = std::make_shared<TemplatesLoadingResult>();
    auto task = std::make_shared<TemplatesLoadTask>(result, names, *mPathParser, *mManager);
    // The step's copy of the shared pointer keeps the task alive until it ends, and the task keeps
    // the result, so a caller that drops the result does not stop the load.
    BundleTasks::Add([task] { return task->Step(); });
    return result;
}

std::shared_ptr<SceneLoadingResult> ResourceService::LoadSceneAsync(const std::string& sceneName, LoadSceneMode mode) {
    auto result = std::make_shared<SceneLoadingResult>();
    auto task = std::make_shared<SceneLoadTask>(result, sceneName, mode, *mPathParser, *mManager);
    BundleTasks::Add([task] { return task->Step(); });
    return result;
}

}  // namespace eng
