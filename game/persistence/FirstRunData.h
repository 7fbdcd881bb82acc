#pragma once
// The start-up step that creates a missing data group with its first-run values or loads it
// from its file (the groups themselves are declared in SavedValues).
#include "game/persistence/SavedValues.h"

namespace Tovric {

class DataManager;

class FirstRunData {
public:
    // Creates the group when its file is missing, then loads the file. A file whose content
    // cannot be decoded, or that breaks the group's rules, is kept aside as
    // "<file>.corrupt-<yyyyMMddHHmmss>" and the group is created afresh, so one damaged file
    // costs that group only and never stops the game. Other failures (the file cannot be read
    // at all) reach the caller.
    static void Prepare(DataManager& data, const SavedGroup& group);
};

}  // namespace Tovric
