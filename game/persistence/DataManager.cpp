#include "game/persistence/DataManager.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/Application.h"
#include "engine/base/FileUtil.h"
#include "engine/base/JsonField.h"
#include "game/persistence/BexTools.h"
#include "game/persistence/SaveCodec.h"
#include "game/persistence/SaveFileError.h"
#include "game/shell/StringManager.h"

namespace Tovric {

namespace {

constexpr int kMaxKeys = 3;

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
    // Decoded in full before the merge, so a failure leaves the tree as it was.
    AddDataItem(LoadDataItemFullPath(key_whit_dot, SavePath(file_read)), mData);
}

void DataManager::SaveDataItem(const std::string& key_whit_dot, const std::string& file_save) {
    DataItemPtr item = GetDataItemDeep(key_whit_dot);
    if (!item) return;
    SaveDataItem(item, SavePath(file_save));
}

bool DataManager::IsFileExist(const std::string& file_name) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(SavePath(file_name), ec);
}

int DataManager::IntData(const std::string& fileName, const std::string& subName) {
    const std::string key = fileName + "." + subName;
    DataItemPtr item = GetDataItemDeep(key);
    if (!item) {
        LoadDataItem(fileName, fileName + StringManager::mDataFileSuffix);
        item = GetDataItemDeep(key);
    }
    return BexTools::GetIntValue(item);
}

int DataManager::Gold() {
    return IntData("Money", "Gold");
}

int DataManager::Key() {
    return std::clamp(IntData("Money", "Key"), 0, kMaxKeys);
}

void DataManager::RefreshGold(int gold) {
    AddData("Money.Gold", std::to_string(gold), "");
    SaveDataItem("Money", StringManager::mMoneyFile);
}

void DataManager::RefreshKey(int key) {
    AddData("Money.Key", std::to_string(std::clamp(key, 0, kMaxKeys)), "");
    SaveDataItem("Money", StringManager::mMoneyFile);
}

void DataManager::ArchiveEncryption(std::string& mText) {
    mText = SaveCodec::Encrypt(mText, SaveCodec::Key());
}

void DataManager::ArchiveDecryption(std::string& mText) {
    mText = SaveCodec::Decrypt(mText, SaveCodec::Key());
}

void DataManager::SaveDataItem(const DataItemPtr& dataItem, const std::string& file_save) {
    if (!dataItem) return;
    std::string text = dataItem->ToJson().dump(4);
    ArchiveEncryption(text);
    eng::WriteFileAtomic(file_save, SaveCodec::FileText(text));
}

DataItemPtr DataManager::LoadDataItemFullPath(const std::string&, const std::string& file_read) {
    const std::string where = "save file '" + file_read + "'";
    std::string text = SaveCodec::SkipByteOrderMark(eng::ReadFile(file_read));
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
