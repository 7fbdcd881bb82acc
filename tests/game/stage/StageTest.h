#pragma once
// Fixture of the stage tests: the start scene's data managers and stage table in a fresh
// engine, with a small stage table of its own.
#include <string>

#include "engine/base/Log.h"
#include "game/gameplay/GuiderManager.h"
#include "game/persistence/ConfigManager.h"
#include "game/persistence/DataManager.h"
#include "game/stage/BattleTable.h"
#include "tests/support/game/GameTest.h"

namespace test {

class StageTest : public GameTest {
protected:
    // Stage rows: number, kind, unused, gold chance in percent.
    void Boot(const std::string& stageRows) {
        engine->CreateObject("DataManager")->AddComponent<Tovric::DataManager>();
        table = engine->CreateObject("BattleTable")->AddComponent<Tovric::BattleTable>();
        engine->CreateObject("GuiderManager")->AddComponent<Tovric::GuiderManager>();
        auto* config = engine->CreateObject("ConfigManager")->AddComponent<Tovric::ConfigManager>();
        config->stageConfig = {"config/stage.csv", stageRows};
        Frames(1);
    }

    Tovric::DataManager& Data() { return *Tovric::DataManager::instance(); }
    // Sets a value of the battle group as a save from an earlier run would have left it.
    void Saved(const std::string& key, int value) {
        Data().AddData("Battle." + key, std::to_string(value), "");
        Data().SaveDataItem("Battle", "Battle.txt");
    }
    // A value as the battle save file holds it now.
    std::string OnDisk(const std::string& key) {
        auto group = Tovric::DataManager::LoadDataItemFullPath("Battle", Tovric::DataManager::SavePath("Battle.txt"));
        auto item = Tovric::DataManager::GetDataItemInList(key, group);
        return item ? item->mValue : "<missing>";
    }

    Tovric::BattleTable* table = nullptr;
};

}  // namespace test
