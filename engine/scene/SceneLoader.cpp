#include "engine/scene/SceneLoader.h"

#include <map>

#include "engine/base/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneWriter.h"

namespace eng {

using nlohmann::json;

namespace {
// Prefab templates, loaded once per engine.
class PrefabLibrary : public System {
public:
    std::map<std::string, SceneObject*> templates;
};
}  // namespace

json SceneLoader::ReadDocument(const std::string& relativePath) {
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
    WakeAll(built.roots);
    return built.roots;
}

SceneObject* SceneLoader::Prefab(const std::string& relativePath) {
    auto& lib = Engine::Current().GetSystem<PrefabLibrary>().templates;
    if (auto it = lib.find(relativePath); it != lib.end()) return it->second;
    return AddPrefab(relativePath, ReadDocument(relativePath));
}

SceneObject* SceneLoader::AddPrefab(const std::string& key, const json& doc) {
    auto& lib = Engine::Current().GetSystem<PrefabLibrary>().templates;
    if (auto it = lib.find(key); it != lib.end()) return it->second;
    Built built = BuildObjects(doc, key, BuildTarget{nullptr, nullptr, true}, false);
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
    copy->SetName(original->Name() + "(Clone)");
    WakeAll({copy});
    return copy;
}

SceneObject* Instantiate(SceneObject* original, SceneObject* parent) {
    return SceneLoader::Instantiate(original, parent);
}

}  // namespace eng
