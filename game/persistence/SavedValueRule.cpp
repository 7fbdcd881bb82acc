#include "game/persistence/SavedValueRule.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "game/persistence/NumberText.h"
#include "game/persistence/SaveFileError.h"

namespace Tovric {

namespace {

using Kind = SavedValueRule::Kind;

int32_t Read(const SavedValueRule& rule, const std::string& value) {
    if (rule.kind == Kind::Integer || rule.kind == Kind::CountsOf) return NumberText::ParseInt32(value);
    return NumberText::Ceiling(NumberText::ParseDecimal(value));
}

// A lookup finds the first of duplicate keys, so that is the one to check.
const DataItem* Child(const DataItem& group, const std::string& key) {
    for (const auto& child : group.mItemList)
        if (child->mKey == key) return child.get();
    return nullptr;
}

bool Allowed(const SavedValueRule& rule, const std::string& name) {
    return std::find(rule.names.begin(), rule.names.end(), name) != rule.names.end();
}

void CheckNumber(const SavedValueRule& rule, const std::string& key, const std::string& value) {
    int32_t n = 0;
    try {
        n = Read(rule, value);
    } catch (const std::exception& e) {
        throw SaveFileError("\"" + key + "\" is unusable: " + e.what());
    }
    if (n < rule.min || n > rule.max)
        throw SaveFileError("\"" + key + "\" is " + value + ", outside " + std::to_string(rule.min) + " to " +
                            std::to_string(rule.max));
}

void CheckList(const SavedValueRule& rule, const std::string& key, const std::string& value) {
    std::set<std::string> seen;
    size_t start = 0;
    while (true) {
        const size_t comma = value.find(',', start);
        const std::string part = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!Allowed(rule, part))
            throw SaveFileError("\"" + key + "\" names '" + part + "', which the game does not know");
        if (!seen.insert(part).second) throw SaveFileError("\"" + key + "\" names '" + part + "' twice");
        if (comma == std::string::npos) return;
        start = comma + 1;
    }
}

}  // namespace

SavedValueRule SavedValueRule::OneOf(std::string key, std::vector<std::string> names) {
    return {std::move(key), Kind::OneOf, INT32_MIN, INT32_MAX, std::move(names)};
}

SavedValueRule SavedValueRule::ListOf(std::string key, std::vector<std::string> names) {
    return {std::move(key), Kind::ListOf, INT32_MIN, INT32_MAX, std::move(names)};
}

SavedValueRule SavedValueRule::CountsOf(std::string key, std::vector<std::string> names, int32_t min, int32_t max) {
    return {std::move(key), Kind::CountsOf, min, max, std::move(names)};
}

void SavedValueRule::Check(const std::string& name, const DataItem& group, const std::vector<SavedValueRule>& rules) {
    if (group.mKey != name) throw SaveFileError("it holds the group \"" + group.mKey + "\", not \"" + name + "\"");
    for (const auto& rule : rules) {
        const std::string key = name + "." + rule.key;
        const DataItem* item = Child(group, rule.key);
        if (!item && (rule.kind == Kind::Number || rule.kind == Kind::CountsOf)) continue;
        if (!item) throw SaveFileError("\"" + key + "\" is missing");
        switch (rule.kind) {
            case Kind::Present:
                break;
            case Kind::OneOf:
                if (!Allowed(rule, item->mValue))
                    throw SaveFileError("\"" + key + "\" is '" + item->mValue + "', which the game does not know");
                break;
            case Kind::ListOf:
                CheckList(rule, key, item->mValue);
                break;
            case Kind::CountsOf:
                for (const auto& count : item->mItemList) {
                    const std::string countKey = key + "." + count->mKey;
                    if (!Allowed(rule, count->mKey))
                        throw SaveFileError("\"" + countKey + "\" counts '" + count->mKey +
                                            "', which the game does not know");
                    CheckNumber(rule, countKey, count->mValue);
                }
                break;
            case Kind::Integer:
            case Kind::Number:
                CheckNumber(rule, key, item->mValue);
                break;
        }
    }
}

}  // namespace Tovric
