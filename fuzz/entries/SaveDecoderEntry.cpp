#include <stdexcept>

#include "engine/base/Settings.h"
#include "fuzz/entries/FuzzEntry.h"
#include "fuzz/entries/FuzzFolder.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/SaveCodec.h"
#include "game/persistence/SaveFileError.h"
#include "game/persistence/SavedValues.h"

namespace fuzz {

using Tovric::DataItemPtr;
using Tovric::DataManager;
using Tovric::SaveCodec;

namespace {

// The shipped settings hold the save key.
void LoadSettingsOnce() {
    static const bool loaded = [] {
        eng::Settings::Load(std::string(QUORBEL_SOURCE_DIR) + "/assets/settings.json");
        return true;
    }();
    (void)loaded;
}

constexpr std::string_view kJsonPrefix = "json:";

}  // namespace

Outcome DecodeSave(std::string_view input) {
    LoadSettingsOnce();
    std::string content(input);
    if (input.starts_with(kJsonPrefix))
        content =
            SaveCodec::FileText(SaveCodec::Encrypt(std::string(input.substr(kJsonPrefix.size())), SaveCodec::Key()));
    // Through a real file, as start-up reads one: the size and file-kind checks run too.
    const std::string path = ScratchFolder() + "Save/Battle.txt";
    WriteScratchFile(path, content);
    DataItemPtr group;
    try {
        group = DataManager::LoadDataItemFullPath("", path);
    } catch (const Tovric::SaveFileError&) {
        return Outcome::Rejected;
    }
    if (!group) throw std::logic_error("a save decoded to no group");

    // What start-up does with a group: check it against the rules of the group it claims.
    bool usable = false;
    for (const auto& rules : Tovric::SavedValues::Groups()) {
        try {
            rules.Check(*group);
            usable = true;
        } catch (const Tovric::SaveFileError&) {
        }
    }

    // Every group the game holds is written back whole at its next change; what it writes
    // must read back as the same group, or one save would lose or alter the next.
    DataManager::SaveDataItem(group, path);
    const DataItemPtr again = DataManager::LoadDataItemFullPath("", path);
    if (!(*again == *group)) throw std::logic_error("a decoded save does not survive being saved again");
    return usable ? Outcome::Accepted : Outcome::Rejected;
}

}  // namespace fuzz
