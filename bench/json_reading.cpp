// Whether reading JSON grows in step with its input: the settings, an input timeline and a
// scene, each read at one size and at eight times it. Linear reading gives a ratio of about 8;
// a reader that grows with the square of its input gives about 64. Prints one line per kind,
//
//   json settings: 8x / 1x = 8.1
//
// and exits 1 when a ratio is above 12.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/base/Assets.h"
#include "engine/base/FileUtil.h"
#include "engine/base/Settings.h"
#include "engine/core/Engine.h"
#include "engine/input/InputTimeline.h"
#include "engine/scene/SceneLoader.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr double kMaxRatio = 12;

// The fastest of several reads, in seconds: the least disturbed by the rest of the machine.
double Fastest(const std::function<void()>& read) {
    double best = 1e30;
    for (int i = 0; i < 7; ++i) {
        const auto start = std::chrono::steady_clock::now();
        read();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// A settings file of `n` keys, each holding a small object, and one list of `n` objects.
std::string SettingsText(int n) {
    json j = json::object();
    json list = json::array();
    for (int i = 0; i < n; ++i) {
        j["key_" + std::to_string(i)] = {{"value", i}, {"name", "setting"}};
        list.push_back({{"id", i}, {"weight", 0.5}});
    }
    j["list"] = std::move(list);
    return j.dump();
}

std::string TimelineText(int n) {
    json events = json::array();
    for (int i = 0; i < n; ++i)
        events.push_back(i % 2 ? json{{"frame", 1 + i}, {"key", "W"}}
                               : json{{"frame", 1 + i}, {"swipe", {{"from", {270, 300}}, {"to", {270, 700}}}}});
    return json{{"events", std::move(events)}}.dump();
}

std::string SceneText(int n) {
    json objects = json::array();
    for (int i = 0; i < n; ++i)
        objects.push_back({{"id", i + 1},
                           {"name", "Tree (" + std::to_string(i) + ")"},
                           {"parent", i > 0 ? json(1) : json(nullptr)},
                           {"position", {i % 50, 0, i / 50}},
                           {"rotation", {0, 90, 0}}});
    return json{{"objects", std::move(objects)}}.dump();
}

struct Kind {
    const char* name;
    int size;  // the 1x input's count; the 8x input holds eight times as many
    std::function<std::string(int)> text;
    std::function<void(const std::string& path)> read;
};

}  // namespace

int main() {
    const fs::path dir = fs::temp_directory_path() / ("quorbel-json-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    eng::Assets::SetRoot(dir.string());
    const Kind kinds[] = {
        {"settings", 4000, SettingsText, [](const std::string& p) { eng::Settings::Load(p); }},
        // 8x stays within the timeline's bound on gestures.
        {"input timelines", 1200, TimelineText, [](const std::string& p) { eng::InputTimeline::Load(p); }},
        {"scenes", 2000, SceneText,
         [](const std::string& p) {
             eng::Engine engine;
             const std::string file = fs::relative(p, eng::Assets::Path("")).string();
             eng::SceneLoader::Load(eng::SceneLoader::ReadDocument(file), file, engine.CreateScene("Bench", file));
         }},
    };
    bool linear = true;
    for (const Kind& kind : kinds) {
        double seconds[2];
        for (int k = 0; k < 2; ++k) {
            const std::string path = (dir / "scenes" / (std::string("input") + std::to_string(k) + ".json")).string();
            eng::WriteFileOnDisk(path, kind.text(kind.size * (k ? 8 : 1)));
            seconds[k] = Fastest([&] { kind.read(path); });
        }
        const double ratio = seconds[1] / seconds[0];
        std::printf("json %s: 8x / 1x = %.1f (%.1f ms / %.1f ms)\n", kind.name, ratio, seconds[1] * 1e3,
                    seconds[0] * 1e3);
        linear = linear && ratio <= kMaxRatio;
    }
    eng::Settings::Reset();
    fs::remove_all(dir);
    return linear ? 0 : 1;
}
