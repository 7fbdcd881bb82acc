#include "game/persistence/SavedValues.h"

#include <optional>
#include <stdexcept>

#include "game/persistence/DataManager.h"
#include "game/persistence/SaveFileError.h"
#include "game/persistence/TrainCatalog.h"
#include "game/shell/StringManager.h"

namespace Tovric {

namespace {

// Why a value's text breaks its rule, as the check and the readers both say it.
std::string Broken(const std::string& key, const std::exception& e) {
    const std::string why = e.what();
    // The range message already quotes the value ("is 9, outside 1 to 2").
    if (why.starts_with("is ")) return "\"" + key + "\" " + why;
    return "\"" + key + "\" is unusable: " + why;
}

const DataItem* FirstChild(const DataItem& group, const std::string& key) {
    // A lookup finds the first of duplicate keys, so that is the one that counts.
    for (const auto& child : group.mItemList)
        if (child->mKey == key) return child.get();
    return nullptr;
}

std::vector<std::string> TrainIds(std::optional<TrainStoreSubPanelType> page = std::nullopt) {
    std::vector<std::string> ids;
    for (const auto& t : TrainCatalog::All())
        if (!page || t.page == *page) ids.push_back(t.id);
    return ids;
}

}  // namespace

const std::vector<SavedGroup>& SavedValues::Groups() {
    using Rule = SavedValueRule;
    // What the readers need: the play log the account id; the stage table whole, positive
    // counters and a kind it can load (a normal or a gold stage); the money a gold amount
    // that cannot be negative and a key count the chest can open with; the settings two
    // switches. The account's other values are kept only.
    static const std::vector<SavedGroup> groups = {
        {"Account",
         StringManager::mAccountFile,
         {
             {"ID", FirstRunValue(&StringManager::GetAccountID), Rule::Text(true)},
             {"CreateTime", FirstRunValue(&StringManager::GetDateString), Rule::Text()},
             {"LaunchCount", "1", Rule::Text()},
             {"GameTime", "1", Rule::Text()},
             // Added by the attribution service on its first "REGISTER" record.
             {"REGISTER", FirstRunValue::None(), Rule::Text()},
         }},
        {"Battle",
         StringManager::mBattleFile,
         {
             {"mStageNo", "1", Rule::Integer(1, INT32_MAX, true)},
             {"mGoldStageNo", "1", Rule::Integer(1, INT32_MAX, true)},
             {"mStageType", "1", Rule::Integer(1, 2, false)},
         }},
        {"Money",
         StringManager::mMoneyFile,
         {
             {"Gold", "0", Rule::Number(0, INT32_MAX)},
             {"Key", "0", Rule::Number(0, DataManager::kMaxKeys)},
         },
         true},
        {"Setting",
         StringManager::mSettingFile,
         {
             {"Sound", "1", Rule::Number(0, 1)},
             {"Shake", "1", Rule::Number(0, 1)},
             // A save from before the switch has no such key; its player heard the music.
             {"Music", "1", Rule::Number(0, 1)},
         }},
        // The trains: the ones owned (the first from the first run), the one on the track and
        // the pieces held of each piece train; only trains the game has.
        {"Trains",
         StringManager::mTrainsFile,
         {
             {"Owned", TrainCatalog::First().id.c_str(), Rule::ListOf(TrainIds(), false)},
             {"Selected", TrainCatalog::First().id.c_str(), Rule::OneOf(TrainIds(), false)},
             {"Piece", FirstRunValue::None(),
              Rule::CountsOf(TrainIds(TrainStoreSubPanelType::GoldPiece), 0, INT32_MAX)},
         }},
    };
    return groups;
}

const SavedGroup* SavedValues::Find(const std::string& name) {
    for (const auto& group : Groups())
        if (group.name == name) return &group;
    return nullptr;
}

const SavedValue* SavedGroup::Find(const std::string& key) const {
    for (const auto& value : values)
        if (value.key == key) return &value;
    return nullptr;
}

void SavedGroup::Create(DataManager& data) const {
    data.AddData(name, "", "");
    for (const auto& value : values) {
        if (!value.firstRun.Created()) continue;
        data.AddData(name + "." + value.key, value.firstRun.Text(), "");
        if (savedPerValue) data.SaveFirstStartGroup(name, file);
    }
    if (!savedPerValue) data.SaveFirstStartGroup(name, file);
}

void SavedGroup::Check(const DataItem& group) const {
    if (group.mKey != name) throw SaveFileError("it holds the group \"" + group.mKey + "\", not \"" + name + "\"");
    for (const auto& value : values) {
        const DataItem* item = FirstChild(group, value.key);
        try {
            if (value.rule.kind == SavedValueRule::Kind::CountsOf) {
                if (item)
                    for (const auto& count : item->mItemList) ReadCount(value, count->mKey, &count->mValue);
                continue;
            }
            ReadInt(value, item ? &item->mValue : nullptr);
        } catch (const std::exception& e) {
            throw SaveFileError(e.what());
        }
    }
}

int32_t SavedGroup::ReadCount(const SavedValue& value, const std::string& counted, const std::string* text) const {
    const std::string key = name + "." + value.key + "." + counted;
    if (!text) return 0;
    try {
        return value.rule.ReadCount(counted, *text);
    } catch (const std::exception& e) {
        throw std::runtime_error(Broken(key, e));
    }
}

int32_t SavedGroup::ReadInt(const SavedValue& value, const std::string* text) const {
    const std::string key = name + "." + value.key;
    if (!text && value.rule.required) throw std::runtime_error("\"" + key + "\" is missing");
    // A group of counts holds no number of its own; its counts are read one by one.
    if (value.rule.kind == SavedValueRule::Kind::Text || value.rule.kind == SavedValueRule::Kind::CountsOf) return 0;
    const std::string read = text ? *text : value.firstRun.Text();
    try {
        return value.rule.Read(read);
    } catch (const std::exception& e) {
        throw std::runtime_error(Broken(key, e));
    }
}

}  // namespace Tovric
