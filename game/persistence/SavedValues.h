#pragma once
// The one declaration of everything the game saves: each group with its save file, and each
// value with its first-run text and its rule. The first-run data, the start-up check and the
// readers (DataManager::IntData and what stands on it) all read this table, so a key is
// spelled, given its first value and bounded in one row. A new saved value is a new row.
#include <string>
#include <vector>

#include "game/persistence/DataItem.h"
#include "game/persistence/SavedValueRule.h"

namespace Tovric {

class DataManager;

// What a value holds on a first run: fixed text, text made then (the account id, the date),
// or nothing (the value is added later by its writer).
struct FirstRunValue {
    FirstRunValue(const char* text) : mText(text) {}  // NOLINT(google-explicit-constructor): rows read as text
    explicit FirstRunValue(std::string (*make)()) : mMake(make) {}
    static FirstRunValue None() { return FirstRunValue(static_cast<const char*>(nullptr)); }

    bool Created() const { return mText || mMake; }
    std::string Text() const { return mMake ? mMake() : mText ? mText : ""; }

private:
    const char* mText = nullptr;
    std::string (*mMake)() = nullptr;
};

struct SavedValue {
    std::string key;  // the child of the group, e.g. "mStageNo"
    FirstRunValue firstRun;
    SavedValueRule rule;
};

struct SavedGroup {
    std::string name;  // "Battle"
    std::string file;  // "Battle.txt"
    std::vector<SavedValue> values;
    // The group's first run goes through its writer, which saves after each value (the money's
    // RefreshGold and RefreshKey), rather than once at the end.
    bool savedPerValue = false;

    const SavedValue* Find(const std::string& key) const;
    // Adds the group with its first-run values to the tree and saves it (SaveFirstStartGroup).
    void Create(DataManager& data) const;
    // Throws SaveFileError naming the key and the value when `group` breaks any rule, or when
    // it is not this group at all (another group's file copied over this one).
    void Check(const DataItem& group) const;
    // The number the value `key` holds as its rule reads it; `text` null when the key is
    // missing: a required value then throws, any other reads as its first-run value. Throws
    // std::runtime_error naming "<group>.<key>" when the text breaks the rule.
    int32_t ReadInt(const SavedValue& value, const std::string* text) const;
    // One count of a CountsOf value: `counted` names what is counted, `text` null when there
    // is no count yet (0). Throws as ReadInt does, also for a name the rule does not allow.
    int32_t ReadCount(const SavedValue& value, const std::string& counted, const std::string* text) const;
};

class SavedValues {
public:
    // Account, Battle, Money, Setting and Trains, in the order start-up prepares them.
    static const std::vector<SavedGroup>& Groups();
    // The group named `name`, or null for a name the game does not save.
    static const SavedGroup* Find(const std::string& name);
};

}  // namespace Tovric
