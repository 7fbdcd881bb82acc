/*
 * Turns scene and prefab documents into live objects, and copies objects that already exist.
 * Loading a scene and instantiating both build everything first and wake it afterwards, while
 * prefab templates are built and never woken here. Templates sit in a per-engine library, which
 * also tracks the prefabs under construction so that nested requests can detect a cycle.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/base/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneReadAhead.h"
#include "engine/scene/SceneWriter.h"

namespace eng {

using nlohmann::json;

namespace {
// Prefab templates, loaded once per engine.
class PrefabLibrary : public System {
public:
    // Filled only by AddPrefab, once a template is complete; a prefab still being built is found
    // in `building` instead.
    std::map<std::string, SceneObject*> templates;
    // Prefabs being built, outermost first: a prefab that includes itself, directly or through
    // others, would otherwise be read again and again until the stack runs out.
    std::vector<std::string> building;

    // Fails naming the chain when `key` is already being built further out.
    void RefuseCycle(const std::string& key) const {
        const auto start = std::find(building.begin(), building.end(), key);
        if (start == building.end()) return;
        std::string chain;
        // The chain starts at the repeated key, not at the outermost prefab: with a, b, c being
        // built and b asked for again, it reads 'b' -> 'c' -> 'b'.
        for (auto it = start; it != building.end(); ++it) chain += "'" + *it + "' -> ";
        throw SceneError("prefab file '" + key + "' includes itself: " + chain + "'" + key + "'");
    }
};
}  // namespace

json SceneLoader::ReadDocument(const std::string& relativePath) {
    // A document read ahead is handed out once, so a second request for the same path goes to
    // disk.
    if (auto read = SceneReadAhead::Take(relativePath)) return std::move(*read);
    return ReadFromDisk(relativePath);
}

json SceneLoader::ReadFromDisk(const std::string& relativePath) {
    const std::string where = "scene file '" + relativePath + "'";
    std::string text;
    try {
        text = Assets::ReadText(relativePath);
    } catch (const std::exception& e) {
        throw SceneError(where + ": " + e.what());
    }
    return ParseJson(text, where);
}

std::vector<SceneObject*> SceneLoader::Load(const json& doc, const std::string& file, Scene* scene) {
    Built built = BuildObjects(doc, file, BuildTarget{scene, nullptr, false}, false);
    // Waking waits until the whole document is built, so an Awake can already reach objects that
    // come later in the file.
    WakeAll(built.roots);
    return built.roots;
}

SceneObject* SceneLoader::Prefab(const std::string& relativePath) {
    PrefabLibrary& library = Engine::Current().GetSystem<PrefabLibrary>();
    if (auto it = library.templates.find(relativePath); it != library.templates.end()) return it->second;
    // A cycle is found before the file is read a second time.
    library.RefuseCycle(relativePath);
    return AddPrefab(relativePath, ReadDocument(relativePath));
}

SceneObject* SceneLoader::AddPrefab(const std::string& key, const json& doc) {
    PrefabLibrary& library = Engine::Current().GetSystem<PrefabLibrary>();
    auto& lib = library.templates;
    // An existing template wins and `doc` is then ignored.
    if (auto it = lib.find(key); it != lib.end()) return it->second;
    library.RefuseCycle(key);
    auto& building = library.building;
    building.push_back(key);
    Built built;
    try {
        built = BuildObjects(doc, key, BuildTarget{nullptr, nullptr, true}, false);
    } catch (...) {
        // Without this, a failed build would leave its key behind and the next request for it
        // would be refused as a cycle.
        building.pop_back();
        throw;
    }
    building.pop_back();
    // Checked before the template is stored, so a rejected document leaves its key free for
    // another try.
    if (built.roots.size() != 1)
        throw SceneError("prefab file '" + key + "': needs exactly one root object, found " +
                         std::to_string(built.roots.size()));
    SceneObject* root = built.roots.front();
    SceneLoaderAccess::SetPrefabPath(root, key);
    lib[key] = root;
    return root;
}

json SceneLoader::Save(const std::vector<SceneObject*>& roots) {
    return WriteObjects(roots, false);
}

SceneObject* SceneLoader::Instantiate(SceneObject* original, SceneObject* parent) {
    if (!original) throw NullReference("Instantiate: the original object is missing");
    Engine& engine = Engine::Current();
    Scene* scene = nullptr;
    if (!parent) scene = original->IsPrefabAsset() ? engine.ActiveScene() : original->GetScene();
    SceneObject* copy = CopyUnwoken(original, BuildTarget{scene, parent, false});
    // Renamed before waking, so Awake already sees the final name, such as "Tree (3)(Clone)".
    copy->SetName(original->Name() + "(Clone)");
    WakeAll({copy});
    return copy;
}

SceneObject* Instantiate(SceneObject* original, SceneObject* parent) {
    return SceneLoader::Instantiate(original, parent);
}

}  // namespace eng
