#pragma once
// Loads and unloads scenes by name ("Stage_1") or path ("Scenes/LoadGame"), single or
// additive. Operations requested during a frame are carried out at the end of that frame;
// their `isDone` is true from then on. A name the game does not carry, or a scene that cannot
// be read or built, is logged as an error, its operation never completes and, unless its
// caller handles the failure, the game halts.
//
// A load may be held back: with `allowSceneActivation` false it reads its scene file and then
// waits (progress 0.9) without creating a single object until the switch is set; operations
// requested after it wait behind it, so scenes still come and go in the order asked.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"

namespace eng {

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
public:
    bool isDone() const { return mDone; }
    // 0 while queued, 0.9 once a held-back load has read its scene, 1 when done.
    float progress() const { return mDone ? 1.0f : mProgress; }
    // The operation could not be carried out (the reason is logged); it never becomes done.
    bool failed() const { return !mError.empty(); }
    const std::string& error() const { return mError; }

    // Loads only: false holds the new scene back, loaded but not yet activated.
    bool allowSceneActivation = true;
    // The caller watches failed() and goes on another way (a bundled level falls back to the
    // shipped one). Any other load that fails halts the game (Startup::Halt): its waiter
    // would wait for ever.
    bool failureHandled = false;

private:
    friend class SceneManager;
    bool mDone = false;
    float mProgress = 0;
    std::string mError;
};

// A scene that does not come from the game's own files (an asset bundle): its name, a label for
// messages in place of a file path, and its parsed document.
// nlohmann::json's move is noexcept; the check follows it into a throw that cannot happen there.
struct SceneDocument {  // NOLINT(bugprone-exception-escape)
    std::string name;
    std::string file;
    nlohmann::json doc;
};

// Routines can wait for an operation: `co_await SceneManager::LoadSceneAsync(...)`. A finished
// unload's waiter goes on in the same end-of-frame pass; a finished load's in the next frame's
// routine pass, once the new objects have started.
inline WaitAwaiter operator co_await(const std::shared_ptr<AsyncOperation>& op) {
    return OperationDone{op.get(), [op] { return op->isDone(); }}.operator co_await();
}

class SceneManager : public System {
public:
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& nameOrPath,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(SceneDocument scene,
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
        std::optional<nlohmann::json> doc;  // read from `file` when absent
    };
    static SceneManager& Get();
    static std::string NameOf(const std::string& nameOrPath);
    Scene* Perform(const Operation& o);
    // Runs `fn` for `o` under the guard; a failure is kept on the operation. False when it failed.
    template <class Fn>
    static bool Attempt(const Operation& o, Fn&& fn);
    std::vector<Operation> mQueue;
};

}  // namespace eng
