#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/Assets.h"
#include "engine/base/Guard.h"
#include "engine/base/Log.h"
#include "engine/base/Startup.h"
#include "engine/scene/SceneLoader.h"

namespace eng {

namespace fs = std::filesystem;

SceneManager& SceneManager::Get() {
    return Engine::Current().GetSystem<SceneManager>();
}

std::string SceneManager::NameOf(const std::string& nameOrPath) {
    std::string n = nameOrPath;
    const std::string prefix = "scenes/";
    if (n.size() > prefix.size()) {
        std::string head = n.substr(0, prefix.size());
        std::transform(head.begin(), head.end(), head.begin(), ::tolower);
        if (head == prefix) n = n.substr(prefix.size());
    }
    if (n.size() > 5 && n.ends_with(".json")) n.resize(n.size() - 5);
    return n;
}

std::string SceneManager::ScenePath(const std::string& nameOrPath) {
    const std::string name = NameOf(nameOrPath);
    if (name.empty() || name.find("..") != std::string::npos) return "";
    std::string direct = "scenes/" + name + ".json";
    if (Assets::Exists(direct)) return direct;
    // Scenes may sit in sub-folders; they are still known by their own name.
    std::error_code ec;
    const fs::path root = Assets::Path("scenes");
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->path().stem() == name && it->path().extension() == ".json")
            return "scenes/" + fs::relative(it->path(), root).string();
    return "";
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& nameOrPath, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    const std::string file = ScenePath(nameOrPath);
    if (file.empty()) {
        const std::string error =
            "Scene '" + nameOrPath + "' couldn't be loaded: the game does not carry a scene of that name";
        Log::Error(LogCategory::Scene, error);
        // Its operation will never be done: whoever waits for it would wait for ever.
        Startup::Halt(error);
        return op;
    }
    Get().mQueue.push_back({true, NameOf(nameOrPath), file, mode, op, std::nullopt});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(SceneDocument scene, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    Get().mQueue.push_back({true, scene.name, scene.file, mode, op, std::move(scene.doc)});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& nameOrPath) {
    auto op = std::make_shared<AsyncOperation>();
    const std::string name = NameOf(nameOrPath);
    if (!GetSceneByName(name)) {
        Log::Error(LogCategory::Scene, "Scene '" + nameOrPath + "' couldn't be unloaded: it is not loaded");
        return op;
    }
    Get().mQueue.push_back({false, name, "", LoadSceneMode::Additive, op, std::nullopt});
    return op;
}

Scene* SceneManager::LoadScene(const std::string& nameOrPath, LoadSceneMode mode) {
    const std::string file = ScenePath(nameOrPath);
    if (file.empty()) throw SceneError("scene '" + nameOrPath + "' is not among the scenes the game carries");
    return Get().Perform({true, NameOf(nameOrPath), file, mode, nullptr, std::nullopt});
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (Scene* s : Engine::Current().LoadedScenes())
        if (s->name == name || s->path == name) return s;
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    return Engine::Current().LoadedScenes();
}

Scene* SceneManager::Perform(const Operation& o) {
    Engine& engine = Engine::Current();
    if (!o.isLoad) {
        if (Scene* s = GetSceneByName(o.name)) engine.RemoveScene(s);
        engine.FlushDestroyed();
        Log::Debug(LogCategory::Scene, "unloaded scene '" + o.name + "'");
        return nullptr;
    }
    if (o.mode == LoadSceneMode::Single) {
        // The old scenes go first, so their managers are gone before the new ones wake.
        for (Scene* s : engine.LoadedScenes()) engine.RemoveScene(s);
        engine.FlushDestroyed();
    }
    // A document read ahead (while the loading bar waited) is built from where it is, not copied.
    std::optional<nlohmann::json> read;
    const nlohmann::json& doc = o.doc ? *o.doc : read.emplace(SceneLoader::ReadDocument(o.file));
    Scene* scene = engine.CreateScene(o.name, o.file);
    if (o.mode == LoadSceneMode::Single || !engine.ActiveScene()) engine.SetActiveScene(scene);
    try {
        const size_t roots = SceneLoader::Load(doc, o.file, scene).size();
        Log::Debug(LogCategory::Scene, "loaded scene '" + o.name + "' from '" + o.file + "': " + std::to_string(roots) +
                                           " root objects" + (o.mode == LoadSceneMode::Additive ? ", additive" : ""));
    } catch (...) {
        engine.RemoveScene(scene);
        throw;
    }
    return scene;
}

template <class Fn>
bool SceneManager::Attempt(const Operation& o, Fn&& fn) {
    const char* what = o.isLoad ? "loading scene '" : "unloading scene '";
    return Guard::Run(std::string(what) + o.name + "'", [&] {
        try {
            fn();
        } catch (const std::exception& e) {
            if (o.op) o.op->mError = e.what();
            // A load that failed is never done: the game cannot go on, whether it is starting
            // or between levels.
            if (o.isLoad && !(o.op && o.op->failureHandled)) Startup::Halt(e.what());
            throw;
        }
    });
}

void SceneManager::OnEndOfFrame() {
    // Operations requested while these run (say by a loaded object's Awake) wait for the next
    // frame, but those that the waiters of a finished unload ask for join this pass, so that
    // unloading one scene and loading the next cost one frame, not two. A loaded scene's
    // waiters go on in the next routine pass, after its objects' Start.
    auto batch = std::move(mQueue);
    mQueue.clear();
    for (size_t i = 0; i < batch.size(); ++i) {
        Operation& o = batch[i];
        if (o.isLoad && o.op && !o.op->allowSceneActivation) {
            // Read now, so that activation later only has to create the objects.
            if (!o.doc && !Attempt(o, [&] { o.doc = SceneLoader::ReadDocument(o.file); })) continue;
            o.op->mProgress = 0.9f;
            std::vector<Operation> waiting(std::make_move_iterator(batch.begin() + long(i)),
                                           std::make_move_iterator(batch.end()));
            for (Operation& later : mQueue) waiting.push_back(std::move(later));
            mQueue = std::move(waiting);
            return;
        }
        if (!Attempt(o, [&] { Perform(o); }) || !o.op) continue;
        o.op->mDone = true;
        if (o.isLoad) continue;
        const size_t before = mQueue.size();
        Engine::Current().ResumeWaitersOf(o.op.get());
        std::vector<Operation> next(std::make_move_iterator(mQueue.begin() + long(before)),
                                    std::make_move_iterator(mQueue.end()));
        mQueue.erase(mQueue.begin() + long(before), mQueue.end());
        batch.insert(batch.begin() + long(i) + 1, std::make_move_iterator(next.begin()),
                     std::make_move_iterator(next.end()));
    }
}

}  // namespace eng
