#pragma once
// One node of the persistent data tree: a named string value with ordered children. Items are
// shared so that a lookup hands out the live node and a merge can adopt a loaded node whole.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Tovric {

struct DataItem;
using DataItemPtr = std::shared_ptr<DataItem>;
using DataItemList = std::vector<DataItemPtr>;

struct DataItem {
    std::string mKey;
    bool mIsDataGroup = false;
    std::string mValue;
    std::string mInfo;
    DataItemList mItemList;

    DataItem() = default;
    DataItem(std::string key, std::string value, std::string info)
        : mKey(std::move(key)), mValue(std::move(value)), mInfo(std::move(info)) {}

    // The save file's JSON shape, members in the order mKey, mIsDataGroup, mValue, mInfo,
    // mItemList at every level.
    nlohmann::ordered_json ToJson() const;
    // Members missing from `j` keep their defaults and unknown members are ignored; a member
    // of the wrong kind throws SaveFileError naming `where` and its path ("mItemList[2].mValue").
    static DataItemPtr FromJson(const nlohmann::json& j, const std::string& where = "data group");

    // Deep comparison of values and children, for tests and tools.
    bool operator==(const DataItem& other) const;
};

}  // namespace Tovric
