#pragma once
// Fixture of the persistence tests: a data manager in a fresh engine with its own data folder,
// and helpers to start the game's data step again as a later launch would.
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/base/FileUtil.h"
#include "engine/base/Log.h"
#include "game/gameplay/GuiderManager.h"
#include "game/persistence/ConfigManager.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/SaveCodec.h"
#include "game/stage/BattleTable.h"
#include "tests/support/game/GameTest.h"

namespace test {

// Counts what happens to the files of one folder, through inotify: every completed save
// renames its temporary file onto the save file's name.
class FolderWatch {
public:
    explicit FolderWatch(const std::string& dir) {
        mFd = inotify_init1(IN_NONBLOCK);
        inotify_add_watch(mFd, dir.c_str(), IN_MOVED_TO | IN_CREATE | IN_MODIFY | IN_DELETE);
    }
    ~FolderWatch() { ::close(mFd); }

    // Save files replaced since the last call, by name; `anyChange` counts every event.
    std::map<std::string, int> Replaced(int* anyChange = nullptr) {
        std::map<std::string, int> out;
        alignas(inotify_event) char buf[8192];
        ssize_t n;
        while ((n = ::read(mFd, buf, sizeof buf)) > 0) {
            for (char* p = buf; p < buf + n;) {
                auto* e = reinterpret_cast<inotify_event*>(p);
                if (anyChange) ++*anyChange;
                if (e->mask & IN_MOVED_TO) ++out[e->name];
                p += sizeof(inotify_event) + e->len;
            }
        }
        return out;
    }

private:
    int mFd = -1;
};

// The key assets/settings.json ships; saves made by earlier versions depend on it.
constexpr const char* kShippedKey = "Tq4mWx8r";

class PersistenceTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        saveDir = dataDir + "/Save/";
    }

    Tovric::DataManager& Data() {
        if (!Tovric::DataManager::instance()) engine->CreateObject("DataManager")->AddComponent<Tovric::DataManager>();
        return *Tovric::DataManager::instance();
    }

    // The managers of the start scene with the given tables, run through their first frame.
    Tovric::ConfigManager& Boot(const std::string& common = "", const std::string& stage = "") {
        Data();
        engine->CreateObject("BattleTable")->AddComponent<Tovric::BattleTable>();
        engine->CreateObject("GuiderManager")->AddComponent<Tovric::GuiderManager>();
        auto* config = engine->CreateObject("ConfigManager")->AddComponent<Tovric::ConfigManager>();
        if (!common.empty()) config->commonConfig = {"config/common.csv", common};
        if (!stage.empty()) config->stageConfig = {"config/stage.csv", stage};
        Frames(1);
        return *config;
    }

    // As if the app were closed and opened again: a new engine over the same data folder.
    void Relaunch() {
        engine.reset();
        eng::Log::Clear();
        engine = std::make_unique<eng::Engine>();
    }

    std::string SaveBytes(const std::string& file) { return eng::ReadFile(saveDir + file); }
    std::string DecodedSave(const std::string& file) {
        return Tovric::SaveCodec::Decrypt(Tovric::SaveCodec::SkipByteOrderMark(SaveBytes(file)), kShippedKey);
    }
    void WriteSave(const std::string& file, const std::string& bytes) { WriteText(saveDir + file, bytes); }
    bool HasError(const std::string& fragment) {
        for (const auto& l : eng::Log::Lines())
            if (l.level == eng::LogLevel::Error && l.text.find(fragment) != std::string::npos) return true;
        return false;
    }
    int ErrorCount() {
        int n = 0;
        for (const auto& l : eng::Log::Lines()) n += l.level == eng::LogLevel::Error;
        return n;
    }

    std::string saveDir;
};

}  // namespace test
