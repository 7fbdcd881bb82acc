#include "game/persistence/DataItem.h"

#include "game/persistence/SaveFileError.h"

namespace Tovric {

using nlohmann::json;
using nlohmann::ordered_json;

nlohmann::ordered_json DataItem::ToJson() const {
    ordered_json j = ordered_json::object();
    j["mKey"] = mKey;
    j["mIsDataGroup"] = mIsDataGroup;
    j["mValue"] = mValue;
    j["mInfo"] = mInfo;
    ordered_json children = ordered_json::array();
    for (const auto& child : mItemList) children.push_back(child->ToJson());
    j["mItemList"] = std::move(children);
    return j;
}

namespace {

std::string Member(const std::string& path, const char* name) {
    return path.empty() ? name : path + "." + name;
}

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
    throw SaveFileError("data item " + (path.empty() ? std::string("root") : "'" + path + "'") + ": " + what);
}

void ReadString(const json& j, const char* name, const std::string& path, std::string& out) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (!it->is_string()) Fail(Member(path, name), "expected a string, found " + it->dump());
    out = it->get<std::string>();
}

DataItemPtr Read(const json& j, const std::string& path) {
    if (!j.is_object()) Fail(path, "expected an object, found " + std::string(j.type_name()));
    auto item = std::make_shared<DataItem>();
    ReadString(j, "mKey", path, item->mKey);
    if (auto it = j.find("mIsDataGroup"); it != j.end()) {
        if (!it->is_boolean()) Fail(Member(path, "mIsDataGroup"), "expected true or false, found " + it->dump());
        item->mIsDataGroup = it->get<bool>();
    }
    ReadString(j, "mValue", path, item->mValue);
    ReadString(j, "mInfo", path, item->mInfo);
    if (auto it = j.find("mItemList"); it != j.end()) {
        const std::string listPath = Member(path, "mItemList");
        if (!it->is_array()) Fail(listPath, "expected a list, found " + std::string(it->type_name()));
        for (size_t i = 0; i < it->size(); ++i)
            item->mItemList.push_back(Read((*it)[i], listPath + "[" + std::to_string(i) + "]"));
    }
    return item;
}

}  // namespace

DataItemPtr DataItem::FromJson(const nlohmann::json& j) {
    return Read(j, "");
}

bool DataItem::operator==(const DataItem& o) const {
    if (mKey != o.mKey || mIsDataGroup != o.mIsDataGroup || mValue != o.mValue || mInfo != o.mInfo ||
        mItemList.size() != o.mItemList.size())
        return false;
    for (size_t i = 0; i < mItemList.size(); ++i)
        if (!(*mItemList[i] == *o.mItemList[i])) return false;
    return true;
}

}  // namespace Tovric
