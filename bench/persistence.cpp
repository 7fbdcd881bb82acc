// Saving and loading the four data groups of a player, as start-up and the game's writers do.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/base/Application.h"
#include "engine/core/Engine.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/SaveCodec.h"
#include "game/persistence/SavedValues.h"

namespace {

using Tovric::DataManager;
using Tovric::SavedValues;

// An engine with a data manager holding the first-run groups, saved in a scratch folder.
struct World {
    // Removing the folder first keeps files of an interrupted earlier run out of the measurement.
    // The data path is set before the engine and the data manager exist, so both start out with
    // the scratch folder in place.
    World() {
        dir = std::filesystem::temp_directory_path() / "quorbel-bench-persistence";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        eng::Application::SetPersistentDataPath(dir.string());
        engine = std::make_unique<eng::Engine>();
        data = engine->CreateObject("DataManager")->AddComponent<DataManager>();
        for (const auto& group : SavedValues::Groups()) group.Create(*data);
    }
    ~World() {
        // The engine goes first, while its folder still exists. Left to the member's own
        // destruction, it would outlive the folder.
        engine.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<eng::Engine> engine;
    // Belongs to the object created in the engine, so it must not be used after engine is reset.
    DataManager* data = nullptr;
};

// World is built outside the timed loop, so only the saves count.
void BM_SaveFourGroups(benchmark::State& state) {
    World w;
    for (auto _ : state)
        for (const auto& group : SavedValues::Groups()) w.data->SaveDataItem(group.name, group.file);
    // The 4 is the number of groups, written out by hand: 1000 iterations report 4000 items. It
    // must change if Groups() does.
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_SaveFourGroups)->Unit(benchmark::kMicrosecond);

// Saves nothing itself, so what it loads depends on World's constructor alone.
void BM_LoadFourGroups(benchmark::State& state) {
    World w;
    for (auto _ : state)
        for (const auto& group : SavedValues::Groups()) w.data->LoadDataItem(group.name, group.file);
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_LoadFourGroups)->Unit(benchmark::kMicrosecond);

// The same work without the disk: JSON, cipher and Base64 only.
void BM_EncodeFourGroups(benchmark::State& state) {
    World w;
    // Fetched once before the loop, so the cost of getting the key is not measured.
    const std::string key = Tovric::SaveCodec::Key();
    for (auto _ : state)
        for (const auto& item : w.data->mData)
            benchmark::DoNotOptimize(Tovric::SaveCodec::Encrypt(item->ToJson().dump(4), key));
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_EncodeFourGroups)->Unit(benchmark::kMicrosecond);

void BM_DecodeFourGroups(benchmark::State& state) {
    World w;
    const std::string key = Tovric::SaveCodec::Key();
    // Sealed once up front with the same indentation and key as the encoding benchmark, so the
    // timed loop holds only decrypting, parsing and rebuilding the items.
    std::vector<std::string> sealed;
    for (const auto& item : w.data->mData) sealed.push_back(Tovric::SaveCodec::Encrypt(item->ToJson().dump(4), key));
    for (auto _ : state)
        for (const auto& text : sealed)
            benchmark::DoNotOptimize(
                Tovric::DataItem::FromJson(nlohmann::json::parse(Tovric::SaveCodec::Decrypt(text, key))));
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_DecodeFourGroups)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
