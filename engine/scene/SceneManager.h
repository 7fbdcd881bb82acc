#pragma once
// Loads and unloads scenes by name ("Stage_1") or path ("Scenes/LoadGame"), single or
// additive. Operations requested during a frame are carried out at the end of that frame;
// their `isDone` is true from then on. A name the game does not carry is logged as an error
// and its operation never completes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"

namespace eng {

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
public:
    bool isDone() const { return mDone; }
    float progress() const { return mDone ? 1.0f : 0.0f; }

private:
    friend class SceneManager;
    bool mDone = false;
};

// Routines can wait for an operation: `co_await SceneManager::LoadSceneAsync(...)`.
inline WaitAwaiter operator co_await(const std::shared_ptr<AsyncOperation>& op) {
    return Until{[op] { return op->isDone(); }}.operator co_await();
}

class SceneManager : public System {
public:
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& nameOrPath,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& nameOrPath);
    // Loads at once (used to open the start scene before the first frame). Throws SceneError.
    static Scene* LoadScene(const std::string& nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);

    // The file (relative to assets/) of a scene the game carries, or empty.
    static std::string ScenePath(const std::string& nameOrPath);
    static Scene* GetSceneByName(const std::string& name);
    static std::vector<Scene*> LoadedScenes();

    void OnEndOfFrame() override;

private:
    struct Operation {
        bool isLoad;
        std::string name;
        std::string file;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
    };
    static SceneManager& Get();
    static std::string NameOf(const std::string& nameOrPath);
    Scene* Perform(const Operation& o);
    std::vector<Operation> mQueue;
};

}  // namespace eng
