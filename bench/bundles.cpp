// What bringing a level in from an encrypted asset bundle costs: the loader's own work on the
// bundle of Stage_1 and its templates (hash check, AES decryption, opening the archive, reading
// the scene), and the whole load of that level through the resource service next to the load
// of the shipped Stage_1 file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/base/Application.h"
#include "engine/base/Assets.h"
#include "engine/base/FileUtil.h"
#include "engine/base/Settings.h"
#include "engine/bundles/AesDecryptor.h"
#include "engine/bundles/BundleArchive.h"
#include "engine/bundles/DecryptingBundleLoader.h"
#include "engine/bundles/ResourceService.h"
#include "engine/bundles/Sha256.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/GameRegistration.h"

namespace {

namespace fs = std::filesystem;

// Each path has three uses: the file to read under the assets folder, the entry name in the
// archive, and the asset name in the manifest entry. The scene must stay in the list, because the
// opening benchmark reads it back by this exact name.
const char* kEntries[] = {"scenes/Stage_1.json",       "prefabs/TrainWagon.json",   "prefabs/TrainHead.json",
                          "prefabs/Saw.json",          "prefabs/Tree.json",         "prefabs/DirPointer.json",
                          "prefabs/Pointer.json",      "prefabs/look/Scenery.json", "prefabs/look/Wagon.json",
                          "prefabs/look/HeadCar.json", "prefabs/look/Tree.json",    "prefabs/look/TreeStump.json",
                          "prefabs/look/Dot.json",     "prefabs/look/Arrow.json"};

// The Stage_1 bundle, encrypted, written into a scratch folder with its manifest entry.
struct Stage1Bundle {
    // The order matters: the assets root is needed to find the settings file, and the settings
    // must be loaded before the key and IV are read from them. These calls also set process-wide
    // state that the shipped-file benchmark relies on.
    Stage1Bundle() {
        eng::Assets::SetRoot(eng::Assets::Locate(""));
        eng::Settings::Load(eng::Assets::Path("settings.json"));
        // The same object encrypts the bundle here and is passed to the loaders for decryption, so
        // both sides use the same key and IV.
        aes = std::make_shared<eng::AesDecryptor>(128, eng::Settings::GetString("bundle_key", ""),
                                                  eng::Settings::GetString("bundle_iv", ""));
        dir = fs::temp_directory_path() / "quorbel-bench-bundles";
        // Clears what an interrupted earlier run may have left behind.
        fs::remove_all(dir);
        fs::create_directories(dir);
        eng::Application::SetPersistentDataPath(dir.string());
        std::vector<std::pair<std::string, std::string>> entries;
        for (const char* e : kEntries) entries.emplace_back(e, eng::Assets::ReadText(e));
        // The entries are packed first and the whole archive is encrypted afterwards, so entry
        // names are not readable in the stored file either.
        const std::string stored = aes->Encrypt(eng::WriteBundleArchive(entries));
        eng::WriteFileAtomic((dir / "levels.bundle").string(), stored);
        // The hash covers the encrypted bytes exactly as they were written, so a loader can check
        // the file before decrypting it. The last field, the asset list, starts empty and is
        // filled on the next line.
        info = {"levels", "levels.bundle", "", true, aes->AlgorithmName(), eng::Sha256Hex(stored), {}};
        for (const auto& e : entries) info.assets.push_back(e.first);
        bytes = stored.size();
    }
    ~Stage1Bundle() { fs::remove_all(dir); }
    std::shared_ptr<eng::AesDecryptor> aes;
    fs::path dir;
    eng::BundleInfo info;
    size_t bytes = 0;
};

// Gives the bundle manager loaders that decrypt. They all share one decryptor through the shared
// pointer, and each loader's file is found by resolving the manifest's file name against the base
// folder.
class FolderBuilder : public eng::BundleLoaderBuilder {
public:
    FolderBuilder(std::string dir, std::shared_ptr<const eng::Decryptor> d)
        : BundleLoaderBuilder(std::move(dir)), mDecryptor(std::move(d)) {}
    std::unique_ptr<eng::BundleLoader> Create(eng::BundleManager&, const eng::BundleInfo& info) override {
        return std::make_unique<eng::DecryptingBundleLoader>(info, Resolve(BaseLocation(), info.fileName), mDecryptor);
    }

private:
    std::shared_ptr<const eng::Decryptor> mDecryptor;
};

// A new loader is made in every iteration, so no decrypted data carries over from one to the next.
// One Poll has to complete the load, as the result is used straight after it.
void BM_OpenStage1Bundle(benchmark::State& state) {
    Stage1Bundle b;
    for (auto _ : state) {
        eng::DecryptingBundleLoader loader(b.info, (b.dir / "levels.bundle").string(), b.aes);
        loader.Poll();
        benchmark::DoNotOptimize(loader.Result()->ReadText("scenes/Stage_1.json"));
    }
    // Throughput is counted in encrypted bytes, the size of the file on disk.
    state.SetBytesProcessed(int64_t(state.iterations() * b.bytes));
}
BENCHMARK(BM_OpenStage1Bundle)->Unit(benchmark::kMicrosecond);

// Frames and time from the request to a level whose objects are all awake.
void BM_LoadStage1(benchmark::State& state) {
    const bool fromBundle = state.range(0) == 1;
    // Built for the shipped variant too, because its constructor sets the assets root, settings
    // and data path that both variants need.
    Stage1Bundle b;
    Tovric::RegisterGameComponents();
    long frames = 0;
    for (auto _ : state) {
        // Making and destroying the engine is part of the timed work in both variants, so it does
        // not distort their comparison. Declared first, it is also destroyed last, after the
        // resource service.
        eng::Engine engine;
        auto manifest = std::make_shared<eng::BundleManifest>(std::vector<eng::BundleInfo>{b.info});
        eng::ResourceService resources(
            std::make_shared<eng::BundlePathParser>(manifest),
            std::make_shared<eng::BundleManager>(manifest, std::make_shared<FolderBuilder>(b.dir.string(), b.aes)));
        // The two loads return different handle types. Wrapping each in a predicate lets one loop
        // drive both, and the lambda keeps its own copy of the handle.
        std::function<bool()> done;
        if (fromBundle) {
            auto result = resources.LoadSceneAsync("Stage_1", eng::LoadSceneMode::Additive);
            done = [result] { return result->IsDone(); };
        } else {
            auto op = eng::SceneManager::LoadSceneAsync("Stage_1", eng::LoadSceneMode::Additive);
            done = [op] { return op->isDone(); };
        }
        long n = 0;
        // A load that never completes ends after 100 steps and shows up as frames = 100 instead of
        // hanging the benchmark.
        while (!done() && n < 100) {
            engine.Step(1.0f / 60.0f);
            ++n;
        }
        // Overwritten each time, so the counter reports the last iteration, not an average.
        frames = n;
    }
    state.counters["frames"] = double(frames);
}
// Runs twice: from_bundle:0 loads the shipped file, from_bundle:1 the encrypted bundle.
BENCHMARK(BM_LoadStage1)->Arg(0)->Arg(1)->ArgName("from_bundle")->Unit(benchmark::kMillisecond);

}  // namespace

// The stock main does no set-up of its own, which is why Stage1Bundle prepares assets and
// settings.
BENCHMARK_MAIN();
