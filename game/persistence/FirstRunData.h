#pragma once
// The data groups every player has, their save files and the values a first run gives them,
// and the start-up step that creates a missing group or loads it from its file.
#include <string>
#include <vector>

#include "game/persistence/SavedValueRule.h"

namespace Tovric {

class DataManager;

class FirstRunData {
public:
    struct Group {
        std::string name;
        std::string file;
        // Adds the group with its first-run values to the tree and saves it.
        void (*create)(DataManager& data);
        // What a loaded group must hold to be used; otherwise it is damage.
        std::vector<SavedValueRule> needs;
    };

    // Account, Battle, Money, Setting and Trains, in the order start-up prepares them.
    static const std::vector<Group>& Groups();

    // Creates the group when its file is missing, then loads the file. A file whose content
    // cannot be decoded, or that breaks the group's `needs`, is kept aside as "<file>.corrupt-<yyyyMMddHHmmss>" and the
    // group is created afresh, so one damaged file costs that group only and never stops the game. Other failures (the
    // file cannot be read at all) reach the caller.
    static void Prepare(DataManager& data, const Group& group);
};

}  // namespace Tovric
