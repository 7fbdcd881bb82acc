#pragma once
// The bodies of the fuzz targets: the save decoder, the scene loader (a scene with the prefabs
// it includes) and the input loader. Each takes any bytes and must neither crash nor hang nor
// let anything but the reader's own error out. Kept in one header so that the libFuzzer
// programs (fuzz/*_fuzz.cpp, built by scripts/fuzz with clang) and the ordinary test that
// replays their corpus (tests/fuzz) run exactly the same code.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Application.h"
#include "engine/base/Assets.h"
#include "engine/base/FileUtil.h"
#include "engine/base/JsonField.h"
#include "engine/base/Settings.h"
#include "engine/core/Engine.h"
#include "engine/host/EngineRegistration.h"
#include "engine/input/InputTimeline.h"
#include "engine/scene/SceneManager.h"
#include "game/persistence/DataItem.h"
#include "game/persistence/FirstRunData.h"
#include "game/persistence/SaveCodec.h"
#include "game/persistence/SaveFileError.h"
#include "game/persistence/SavedValueRule.h"

namespace fuzz {

// Once per process: the shipped settings (the save key among them) and a scratch folder of
// assets for the scene target.
inline const std::string& Scratch() {
    static const std::string dir = [] {
        eng::Settings::Load(std::string(QUORBEL_SOURCE_DIR) + "/assets/settings.json");
        const auto d = std::filesystem::temp_directory_path() / ("quorbel-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d / "scenes");
        std::filesystem::create_directories(d / "prefabs");
        eng::Application::SetPersistentDataPath(d.string());
        eng::Application::SetHeadless(true);
        eng::RegisterEngineComponents();
        return d.string();
    }();
    return dir;
}

// First byte 0: the bytes are a whole save file. Otherwise they are a group's JSON text,
// sealed with the save key first, so the fuzzer reaches the JSON and the value checks too.
inline int SaveDecoder(const uint8_t* data, size_t size) {
    Scratch();
    if (size == 0) return 0;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] != 0) text = Tovric::SaveCodec::FileText(Tovric::SaveCodec::Encrypt(text, Tovric::SaveCodec::Key()));
    try {
        std::string plain =
            Tovric::SaveCodec::Decrypt(Tovric::SaveCodec::SkipByteOrderMark(text), Tovric::SaveCodec::Key());
        const auto item = Tovric::DataItem::FromJson(eng::ParseJson(plain, "save file 'fuzz'"), "save file 'fuzz'");
        for (const auto& group : Tovric::FirstRunData::Groups()) {
            try {
                Tovric::SavedValueRule::Check(group.name, *item, group.needs);
            } catch (const Tovric::SaveFileError&) {
            }
        }
        // What is kept is saved again: the writer must take whatever the reader let through.
        (void)item->ToJson().dump(4);
    } catch (const Tovric::SaveFileError&) {
    } catch (const eng::JsonFileError&) {
    }
    return 0;
}

// Documents separated by a line "----": the first is scenes/S.json, the others
// prefabs/p0.json, prefabs/p1.json, ... which the scene (and each other) may include.
inline int SceneLoader(const uint8_t* data, size_t size) {
    const std::string& dir = Scratch();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> docs;
    size_t start = 0;
    for (size_t at; (at = text.find("\n----\n", start)) != std::string::npos && docs.size() < 8; start = at + 6)
        docs.push_back(text.substr(start, at - start));
    docs.push_back(text.substr(start));
    for (const auto& e : std::filesystem::directory_iterator(dir + "/prefabs")) std::filesystem::remove(e.path());
    eng::WriteFileOnDisk(dir + "/scenes/S.json", docs[0]);
    for (size_t i = 1; i < docs.size(); ++i)
        eng::WriteFileOnDisk(dir + "/prefabs/p" + std::to_string(i - 1) + ".json", docs[i]);
    eng::Assets::SetRoot(dir);
    eng::Engine engine;
    try {
        eng::SceneManager::LoadScene("S");
        engine.Step(1.0f / 60.0f);
    } catch (const std::exception&) {
        // Every bad file is an error of the loader (SceneError, JsonFileError, ...), never a crash.
    }
    return 0;
}

inline int InputLoader(const uint8_t* data, size_t size) {
    Scratch();
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        auto timeline = eng::InputTimeline::FromJson(eng::ParseJson(text, "input file 'fuzz'"), "input file 'fuzz'");
        std::vector<eng::InputEvent> events;
        for (long frame = 1; frame <= 3; ++frame) timeline->Poll(frame, events);
    } catch (const std::exception&) {
    }
    return 0;
}

}  // namespace fuzz
