#include "game/persistence/FirstRunData.h"

#include <filesystem>

#include "engine/base/KeptAside.h"
#include "engine/base/Log.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/SaveFileError.h"
#include "game/persistence/SavedValueRule.h"
#include "game/persistence/TrainsData.h"
#include "game/shell/StringManager.h"

namespace Tovric {

namespace {

void CreateAccount(DataManager& data) {
    data.AddData("Account", "", "");
    data.AddData("Account.ID", StringManager::GetAccountID(), "");
    data.AddData("Account.CreateTime", StringManager::GetDateString(), "");
    data.AddData("Account.LaunchCount", "1", "");
    data.AddData("Account.GameTime", "1", "");
    data.SaveDataItem("Account", StringManager::mAccountFile);
}

void CreateBattle(DataManager& data) {
    data.AddData("Battle", "", "");
    data.AddData("Battle.mStageNo", "1", "");
    data.AddData("Battle.mGoldStageNo", "1", "");
    data.AddData("Battle.mStageType", "1", "");
    data.SaveDataItem("Battle", StringManager::mBattleFile);
}

void CreateMoney(DataManager& data) {
    data.AddData("Money", "", "");
    data.RefreshGold(0);
    data.RefreshKey(0);
}

void CreateSetting(DataManager& data) {
    data.AddData("Setting", "", "");
    data.AddData("Setting.Sound", "1", "");
    data.AddData("Setting.Shake", "1", "");
    data.SaveDataItem("Setting", StringManager::mSettingFile);
}

}  // namespace

const std::vector<FirstRunData::Group>& FirstRunData::Groups() {
    using Kind = SavedValueRule::Kind;
    // What the readers need: the play log the account id; the stage table whole, positive
    // counters and a stage kind; the money a gold amount that cannot be negative and a key
    // count (limited when read); the settings two switches.
    static const std::vector<Group> groups = {
        {"Account", StringManager::mAccountFile, &CreateAccount, {{"ID", Kind::Present}}},
        {"Battle",
         StringManager::mBattleFile,
         &CreateBattle,
         {{"mStageNo", Kind::Integer, 1}, {"mGoldStageNo", Kind::Integer, 1}, {"mStageType", Kind::Number, 0, 3}}},
        {"Money", StringManager::mMoneyFile, &CreateMoney, {{"Gold", Kind::Number, 0}, {"Key", Kind::Number}}},
        {"Setting", StringManager::mSettingFile, &CreateSetting, {{"Sound", Kind::Number}, {"Shake", Kind::Number}}},
        // The trains the player owns, drives and collects pieces of: only trains the game knows.
        {TrainsData::kGroup, StringManager::mTrainsFile, &TrainsData::Create, TrainsData::Rules()},
    };
    return groups;
}

void FirstRunData::Prepare(DataManager& data, const Group& group) {
    if (!data.IsFileExist(group.file)) {
        group.create(data);
        // A first-run group whose write failed lives on in memory, and is saved with the next
        // change; there is no file to load it back from (LoadDataItem leaves it be).
        if (data.Unsaved().count(group.file)) return;
    }
    try {
        DataItemPtr item = DataManager::LoadDataItemFullPath(group.name, DataManager::SavePath(group.file));
        SavedValueRule::Check(group.name, *item, group.needs);
        data.AddDataItem(item, data.mData);
        return;
    } catch (const SaveFileError& e) {
        const std::string aside = eng::KeptAside::Keep(DataManager::SavePath(group.file));
        eng::Log::Error("save file '" + group.file + "' cannot be read (" + e.what() + "); kept aside as '" +
                        std::filesystem::path(aside).filename().string() + "', the group '" + group.name +
                        "' starts afresh");
    }
    group.create(data);
    data.LoadDataItem(group.name, group.file);
}

}  // namespace Tovric
