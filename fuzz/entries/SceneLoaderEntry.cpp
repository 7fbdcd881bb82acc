#include <filesystem>
#include <stdexcept>

#include "engine/base/Application.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/Prefs.h"
#include "engine/base/Settings.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneLoader.h"
#include "fuzz/entries/FuzzEntry.h"
#include "fuzz/entries/FuzzFolder.h"
#include "game/GameRegistration.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

constexpr const char* kScene = "scenes/Fuzz.json";
constexpr const char* kPrefabFolder = "fuzz/";
constexpr std::string_view kSeparator = "\n---\n";

// An assets folder of its own: the shipped folders (prefabs, tables, fonts, ...) linked in,
// and a folder for the input's prefab documents.
struct SceneWorld {
    std::string assets;
    SceneWorld() {
        const fs::path shipped = fs::path(QUORBEL_SOURCE_DIR) / "assets";
        assets = ScratchFolder() + "assets/";
        fs::create_directories(assets);
        for (const auto& e : fs::directory_iterator(shipped))
            if (e.path().filename() != "scenes") fs::create_symlink(e.path(), assets + e.path().filename().string());
        eng::Assets::SetRoot(assets);
        eng::Settings::Load(eng::Assets::Path("settings.json"));
        const std::string data = ScratchFolder() + "data";
        fs::create_directories(data);
        eng::Application::SetPersistentDataPath(data);
        eng::Application::SetHeadless(true);
        eng::Prefs::Open(data);
        Tovric::RegisterGameComponents();
    }
};

std::vector<std::string_view> Documents(std::string_view input) {
    std::vector<std::string_view> docs;
    for (size_t at; (at = input.find(kSeparator)) != std::string_view::npos;
         input.remove_prefix(at + kSeparator.size()))
        docs.push_back(input.substr(0, at));
    docs.push_back(input);
    return docs;
}

}  // namespace

Outcome LoadScene(std::string_view input) {
    static SceneWorld world;
    // Only this input's prefab documents may be found.
    fs::remove_all(world.assets + kPrefabFolder);
    const std::vector<std::string_view> docs = Documents(input);
    for (size_t i = 1; i < docs.size(); ++i)
        WriteScratchFile(world.assets + kPrefabFolder + std::to_string(i) + ".json", docs[i]);
    WriteScratchFile(world.assets + kScene, docs[0]);
    eng::Log::Clear();

    // A fresh engine per input: prefab templates from an earlier input would hide this one's.
    eng::Engine engine;
    std::vector<eng::SceneObject*> roots;
    try {
        eng::Scene* scene = engine.CreateScene("Fuzz", kScene);
        engine.SetActiveScene(scene);
        roots = eng::SceneLoader::Load(eng::SceneLoader::ReadDocument(kScene), kScene, scene);
    } catch (const eng::SceneError&) {
        return Outcome::Rejected;
    }
    // What the loader built, the writer must be able to save and the loader to read back, and
    // every object must copy (Instantiate goes through the writer and the loader too).
    try {
        const nlohmann::json saved = eng::SceneLoader::Save(roots);
        eng::SceneLoader::Load(saved, "saved copy", engine.CreateScene("Saved", ""));
        for (eng::SceneObject* root : roots) eng::SceneLoader::Instantiate(root);
    } catch (const eng::SceneError& e) {
        throw std::logic_error(std::string("a loaded scene does not save or copy: ") + e.what());
    }
    return Outcome::Accepted;
}

}  // namespace fuzz
