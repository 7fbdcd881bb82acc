#include "game/persistence/FirstRunData.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/SaveFileError.h"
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
    static const std::vector<Group> groups = {
        {"Account", StringManager::mAccountFile, &CreateAccount},
        {"Battle", StringManager::mBattleFile, &CreateBattle},
        {"Money", StringManager::mMoneyFile, &CreateMoney},
        {"Setting", StringManager::mSettingFile, &CreateSetting},
    };
    return groups;
}

void FirstRunData::Prepare(DataManager& data, const Group& group) {
    if (!data.IsFileExist(group.file)) {
        group.create(data);
        // A first-run group whose write failed lives on in memory, and is saved with the next
        // change; there is no file to load it back from.
        if (data.Unsaved().count(group.file)) return;
    }
    try {
        data.LoadDataItem(group.name, group.file);
        return;
    } catch (const SaveFileError& e) {
        const std::string aside = KeepAside(DataManager::SavePath(group.file));
        eng::Log::Error("save file '" + group.file + "' cannot be read (" + e.what() + "); kept aside as '" +
                        std::filesystem::path(aside).filename().string() + "', the group '" + group.name +
                        "' starts afresh");
    }
    group.create(data);
    if (!data.Unsaved().count(group.file)) data.LoadDataItem(group.name, group.file);
}

std::string FirstRunData::KeepAside(const std::string& path) {
    const std::string base = path + ".corrupt-" + StringManager::GetDateString();
    std::string aside = base;
    for (int n = 2; std::filesystem::exists(aside); ++n) aside = base + "-" + std::to_string(n);
    std::filesystem::rename(path, aside);
    return aside;
}

}  // namespace Tovric
