#include "game/persistence/FirstRunData.h"

#include <filesystem>

#include "engine/base/KeptAside.h"
#include "engine/base/Log.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/SaveFileError.h"

namespace Tovric {

void FirstRunData::Prepare(DataManager& data, const SavedGroup& group) {
    if (!data.IsFileExist(group.file)) {
        group.Create(data);
        // A first-run group whose write failed or still waits lives on in memory, and is saved
        // with the next change (or the end of the wait); there is no file to load it back from
        // (LoadDataItem leaves it be).
        if (data.Unsaved().count(group.file) || data.FirstStartWriteWaits(group.file)) return;
    }
    try {
        DataItemPtr item = DataManager::LoadDataItemFullPath(group.name, DataManager::SavePath(group.file));
        group.Check(*item);
        data.AddDataItem(item, data.mData);
        return;
    } catch (const SaveFileError& e) {
        const std::string aside = eng::KeptAside::Keep(DataManager::SavePath(group.file));
        eng::Log::Error("save file '" + group.file + "' cannot be read (" + e.what() + "); kept aside as '" +
                        std::filesystem::path(aside).filename().string() + "', the group '" + group.name +
                        "' starts afresh");
    }
    group.Create(data);
    data.LoadDataItem(group.name, group.file);
}

}  // namespace Tovric
