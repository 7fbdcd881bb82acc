#include "game/persistence/DataManager.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/Application.h"
#include "engine/base/FileUtil.h"
#include "engine/base/FirstShown.h"
#include "engine/base/JsonField.h"
#include "engine/base/Log.h"
#include "engine/base/WriteFailures.h"
#include "game/persistence/BexTools.h"
#include "game/persistence/SaveCodec.h"
#include "game/persistence/SaveFileError.h"
#include "game/persistence/SavedValues.h"
#include "game/shell/StringManager.h"

namespace Tovric {

namespace {

std::vector<std::string> Segments(const std::string& key) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t dot; (dot = key.find('.', start)) != std::string::npos; start = dot + 1)
        out.push_back(key.substr(start, dot - start));
    out.push_back(key.substr(start));
    return out;
}

}  // namespace

void DataManager::Awake() {
    Singleton::Awake();
    // A save interrupted by a crash may have left its temporary file behind.
    if (IsInstance()) eng::RemoveStaleTempFiles(SaveFolder());
}

std::string DataManager::SaveFolder() {
    return eng::Application::PersistentDataPath() + kSaveFolder;
}

void DataManager::AddData(const std::string& key_whit_dot, const std::string& value, const std::string& info) {
    const auto segments = Segments(key_whit_dot);
    DataItemList* list = &mData;
    for (size_t i = 0; i < segments.size(); ++i) {
        DataItemPtr item = GetDataItem(segments[i], list);
        const bool last = i + 1 == segments.size();
        if (last) {
            if (item) {
                item->mValue = value;
                item->mInfo = info;
            } else {
                list->push_back(std::make_shared<DataItem>(segments[i], value, info));
            }
            return;
        }
        if (!item) {
            item = std::make_shared<DataItem>(segments[i], "", "");
            item->mIsDataGroup = true;
            list->push_back(item);
        }
        list = &item->mItemList;
    }
}

DataItemPtr DataManager::GetDataItemDeep(const std::string& key_whit_dot) const {
    const DataItemList* list = &mData;
    DataItemPtr item;
    for (const auto& segment : Segments(key_whit_dot)) {
        item = GetDataItem(segment, list);
        if (!item) return nullptr;
        list = &item->mItemList;
    }
    return item;
}

DataItemPtr DataManager::GetDataItem(const std::string& key, const DataItemList* items) {
    if (!items) return nullptr;
    for (const auto& item : *items)
        if (item->mKey == key) return item;
    return nullptr;
}

void DataManager::AddDataItem(const DataItemPtr& dataItem, DataItemList& toDataList) {
    DataItemPtr found = GetDataItem(dataItem->mKey, &toDataList);
    if (!found) {
        toDataList.push_back(dataItem);
        return;
    }
    found->mValue = dataItem->mValue;
    found->mInfo = dataItem->mInfo;
    if (!dataItem->mIsDataGroup) return;
    found->mIsDataGroup = true;
    for (const auto& child : dataItem->mItemList) AddDataItem(child, found->mItemList);
}

void DataManager::DeleteDataItem(const DataItemPtr& dataItem, DataItem& from_dataItem) {
    auto& list = from_dataItem.mItemList;
    auto it = std::find(list.begin(), list.end(), dataItem);
    if (it != list.end()) list.erase(it);
}

void DataManager::LoadDataItem(const std::string& key_whit_dot, const std::string& file_read) {
    // A group whose last write failed, or whose first write still waits, is newer in memory than
    // on disk (if it is there at all).
    if (mUnsaved.count(file_read) || mFirstStartWaiting.count(file_read)) return;
    // Decoded and checked in full before the merge, so a failure leaves the tree as it was.
    DataItemPtr item = LoadDataItemFullPath(key_whit_dot, SavePath(file_read));
    if (const SavedGroup* group = SavedValues::Find(key_whit_dot)) group->Check(*item);
    AddDataItem(item, mData);
}

void DataManager::SaveDataItem(const std::string& key_whit_dot, const std::string& file_save) {
    if (mBatches > 0) {
        const std::pair<std::string, std::string> group(key_whit_dot, file_save);
        if (std::find(mBatched.begin(), mBatched.end(), group) == mBatched.end()) mBatched.push_back(group);
        return;
    }
    DataItemPtr item = GetDataItemDeep(key_whit_dot);
    if (!item) return;
    if (auto waiting = mFirstStartWaiting.find(file_save); waiting != mFirstStartWaiting.end()) {
        if (waiting->second.json == item->ToJson().dump()) return RetryUnsaved();
        mFirstStartWaiting.erase(waiting);
    }
    mUnsaved.erase(file_save);
    if (!TrySave(item, file_save)) mUnsaved[file_save] = key_whit_dot;
    // A group whose earlier write failed is tried again with every later save, not only at
    // its own next change: the disk may have room again.
    RetryUnsaved();
}

DataManager::SaveBatch::~SaveBatch() {
    if (--mData.mBatches > 0) return;
    const auto batched = std::move(mData.mBatched);
    mData.mBatched.clear();
    for (const auto& [key, file] : batched) {
        try {
            mData.SaveDataItem(key, file);
        } catch (const std::exception& e) {
            mData.mUnsaved[file] = key;
            std::string message = "cannot save '" + key;
            message += "' to '" + file + "': ";
            message += e.what();
            eng::Log::Error(message);
        } catch (...) {
            mData.mUnsaved[file] = key;
        }
    }
}

bool DataManager::TrySave(const DataItemPtr& item, const std::string& file_save) {
    const std::string path = SavePath(file_save);
    // Only the disk may fail here; a bad save key is a setting to fix, not a write to retry.
    const std::string content = FileContent(item);
    try {
        eng::WriteFileAtomic(path, content);
        eng::WriteFailures::Succeeded(path);
        return true;
    } catch (const std::exception& e) {
        eng::WriteFailures::Failed(path, e.what(),
                                   "the game goes on from memory and saves the group again at its next change");
        return false;
    }
}

void DataManager::RetryUnsaved() {
    for (auto it = mUnsaved.begin(); it != mUnsaved.end();) {
        DataItemPtr item = GetDataItemDeep(it->second);
        if (!item || TrySave(item, it->first))
            it = mUnsaved.erase(it);
        else
            ++it;
    }
}

void DataManager::SaveFirstStartGroup(const std::string& key_whit_dot, const std::string& file_save) {
    const DataItemPtr item = GetDataItemDeep(key_whit_dot);
    // A first start's files cost the main thread two flushes to the disk each, before the
    // player sees anything; they wait for the first frames the window loop is watching for.
    if (!item || !eng::FirstShown::Awaited()) return SaveDataItem(key_whit_dot, file_save);
    if (mFirstStartWaiting.empty())
        eng::FirstShown::WhenShown([] {
            if (DataManager* data = instance()) data->WriteFirstStartGroups();
        });
    mFirstStartWaiting[file_save] = {key_whit_dot, item->ToJson().dump()};
}

void DataManager::WriteFirstStartGroups() {
    auto waiting = std::move(mFirstStartWaiting);
    mFirstStartWaiting.clear();
    for (const auto& [file, group] : waiting) SaveDataItem(group.key, file);
}

void DataManager::OnDestroy() {
    WriteFirstStartGroups();
    RetryUnsaved();
    Singleton::OnDestroy();
}

bool DataManager::IsFileExist(const std::string& file_name) const {
    // Anything under the name counts, so that start-up loads it and sets it aside when it is
    // not a save, rather than writing over it unseen.
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(SavePath(file_name), ec));
}

int DataManager::IntData(const std::string& fileName, const std::string& subName) {
    const std::string key = fileName + "." + subName;
    const SavedGroup* group = SavedValues::Find(fileName);
    DataItemPtr item = GetDataItemDeep(key);
    if (!item) {
        // The group's own file: a group's name is not always its file's ("Setting" lives in
        // "Settings.txt", "Account" in "AccountJson.txt").
        LoadDataItem(fileName, group ? group->file : fileName + StringManager::mDataFileSuffix);
        item = GetDataItemDeep(key);
    }
    const SavedValue* value = group ? group->Find(subName) : nullptr;
    if (!value) return BexTools::GetIntValue(item);
    return group->ReadInt(*value, item ? &item->mValue : nullptr);
}

int DataManager::Gold() {
    return IntData("Money", "Gold");
}

int DataManager::Key() {
    return IntData("Money", "Key");
}

void DataManager::RefreshGold(int gold) {
    AddData("Money.Gold", std::to_string(gold), "");
    SaveDataItem("Money", StringManager::mMoneyFile);
}

void DataManager::RefreshKey(int key) {
    // Held within the key count's saved range, so that what is written reads back.
    const SavedValueRule& rule = SavedValues::Find("Money")->Find("Key")->rule;
    AddData("Money.Key", std::to_string(std::clamp(key, rule.min, rule.max)), "");
    SaveDataItem("Money", StringManager::mMoneyFile);
}

void DataManager::ArchiveEncryption(std::string& mText) {
    mText = SaveCodec::Encrypt(mText, SaveCodec::Key());
}

void DataManager::ArchiveDecryption(std::string& mText) {
    mText = SaveCodec::Decrypt(mText, SaveCodec::Key());
}

std::string DataManager::FileContent(const DataItemPtr& dataItem) {
    std::string text = dataItem->ToJson().dump(4);
    ArchiveEncryption(text);
    return SaveCodec::FileText(text);
}

void DataManager::SaveDataItem(const DataItemPtr& dataItem, const std::string& file_save) {
    if (!dataItem) return;
    eng::WriteFileAtomic(file_save, FileContent(dataItem));
}

DataItemPtr DataManager::LoadDataItemFullPath(const std::string&, const std::string& file_read) {
    const std::string where = "save file '" + file_read + "'";
    // Something other than a file under a save's name (a symbolic link, followed, could read
    // anything anywhere, or loop; a FIFO would block the read for ever, a device never end) or
    // a file far larger than any group is damage, not a reason to hang or run out of memory.
    // A missing file stays an ordinary read error.
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(file_read, ec);
    if (std::filesystem::exists(status)) {
        if (!std::filesystem::is_regular_file(status)) throw SaveFileError(where + ": not a regular file");
        const auto size = std::filesystem::file_size(file_read, ec);
        if (!ec && size > kMaxSaveFileBytes)
            throw SaveFileError(where + ": " + std::to_string(size) + " bytes, more than the " +
                                std::to_string(kMaxSaveFileBytes) + " a save may hold");
    }
    std::string text = SaveCodec::SkipByteOrderMark(eng::ReadFile(file_read, kMaxSaveFileBytes));
    try {
        ArchiveDecryption(text);
    } catch (const SaveFileError& e) {
        throw SaveFileError(where + ": " + e.what());
    }
    nlohmann::json j;
    try {
        j = eng::ParseJson(text, where);
    } catch (const eng::JsonFileError& e) {
        throw SaveFileError(e.what());
    }
    return DataItem::FromJson(j, where);
}

DataItemPtr DataManager::GetDataItemInList(const std::string& key, const DataItemPtr& items) {
    return items ? GetDataItem(key, &items->mItemList) : nullptr;
}

}  // namespace Tovric
