/*
 * Decides whether a loaded group may be used, before it is merged into the data tree. The group's
 * name is checked first, then the rules in order, and the first breach ends the check with
 * SaveFileError.
 */
#include "game/persistence/SavedValueRule.h"

#include <stdexcept>

#include "game/persistence/NumberText.h"
#include "game/persistence/SaveFileError.h"

namespace Tovric {

namespace {

int32_t Read(const SavedValueRule& rule, const std::string& value) {
    if (rule.kind == SavedValueRule::Kind::Integer) return NumberText::ParseInt32(value);
    // Rounded up before the range check, so "-0.5" becomes 0 and satisfies a minimum of 0.
    return NumberText::Ceiling(NumberText::ParseDecimal(value));
}

}  // namespace

void SavedValueRule::Check(const std::string& name, const DataItem& group, const std::vector<SavedValueRule>& rules) {
    if (group.mKey != name) throw SaveFileError("it holds the group \"" + group.mKey + "\", not \"" + name + "\"");
    for (const auto& rule : rules) {
        const std::string key = name + "." + rule.key;
        // A lookup finds the first of duplicate keys, so that is the one to check.
        const DataItem* item = nullptr;
        for (const auto& child : group.mItemList)
            if (child->mKey == rule.key) {
                item = child.get();
                break;
            }
        // An absent Number is accepted, as DataManager::IntData reads a missing key as 0; the
        // other kinds must be present.
        if (!item && rule.kind == Kind::Number) continue;
        if (!item) throw SaveFileError("\"" + key + "\" is missing");
        if (rule.kind == Kind::Present) continue;
        int32_t n = 0;
        // Parse and range errors are rethrown as SaveFileError, the type FirstRunData::Prepare
        // catches to set the file aside.
        try {
            n = Read(rule, item->mValue);
        } catch (const std::exception& e) {
            throw SaveFileError("\"" + key + "\" is unusable: " + e.what());
        }
        if (n < rule.min || n > rule.max)
            throw SaveFileError("\"" + key + "\" is " + item->mValue + ", outside " + std::to_string(rule.min) +
                                " to " + std::to_string(rule.max));
    }
}

}  // namespace Tovric
