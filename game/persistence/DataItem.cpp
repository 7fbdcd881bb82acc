/*
 * Converts a tree of data items to and from JSON and compares two trees by content. Writing and
 * reading both recurse through the child list, so a subtree is handled just like the root. The
 * field names on the two sides must stay the same, or saved values would be lost on loading.
 */
#include "game/persistence/DataItem.h"

#include "engine/base/JsonField.h"
#include "game/persistence/SaveFileError.h"

namespace Tovric {

using nlohmann::json;
using nlohmann::ordered_json;

nlohmann::ordered_json DataItem::ToJson() const {
    // The ordered type keeps the fields in the order they are added here, where plain json would
    // sort them by name.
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

void ReadString(const eng::JsonField& j, const char* name, std::string& out) {
    // A missing field leaves the item's default in place, so files lacking it still load.
    if (auto f = j.Find(name)) out = f->String();
}

DataItemPtr Read(const eng::JsonField& j) {
    j.Object();
    auto item = std::make_shared<DataItem>();
    ReadString(j, "mKey", item->mKey);
    if (auto f = j.Find("mIsDataGroup")) item->mIsDataGroup = f->Bool();
    ReadString(j, "mValue", item->mValue);
    ReadString(j, "mInfo", item->mInfo);
    // Without a list the item simply has no children; otherwise they keep the order of the file.
    if (auto list = j.Find("mItemList"))
        for (size_t i = 0; i < list->List().size(); ++i) item->mItemList.push_back(Read(list->Element(i)));
    return item;
}

}  // namespace

DataItemPtr DataItem::FromJson(const nlohmann::json& j, const std::string& where) {
    try {
        return Read(eng::JsonField(j, where));
    } catch (const eng::JsonFileError& e) {
        // Field errors are rethrown as SaveFileError with the same message, so callers need not
        // know the JSON reader's own type.
        throw SaveFileError(e.what());
    }
}

bool DataItem::operator==(const DataItem& o) const {
    // Comparing the list sizes here keeps the index loop below within both lists.
    if (mKey != o.mKey || mIsDataGroup != o.mIsDataGroup || mValue != o.mValue || mInfo != o.mInfo ||
        mItemList.size() != o.mItemList.size())
        return false;
    // Children are compared by content, not by pointer, and their order counts.
    for (size_t i = 0; i < mItemList.size(); ++i)
        if (!(*mItemList[i] == *o.mItemList[i])) return false;
    return true;
}

}  // namespace Tovric
