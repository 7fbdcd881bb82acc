#pragma once
// Owner of the persistent data tree. Values are strings addressed by dotted keys
// ("Money.Gold"); the first segment names a group, and each group is saved to its own
// encrypted file under <data>/Save/. Nothing is saved implicitly: whoever changes a value
// saves its group right away.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/persistence/DataItem.h"
#include "game/shell/Singleton.h"

namespace Tovric {

class DataManager : public Singleton<DataManager> {
    ENG_COMPONENT(DataManager)
public:
    using DataItem = Tovric::DataItem;

    static constexpr const char* kSaveFolder = "/Save/";
    // The keys a player can hold: the three that open the treasure chest.
    static constexpr int kMaxKeys = 3;
    // A group is a few hundred bytes; a save file beyond this is damage.
    static constexpr size_t kMaxSaveFileBytes = size_t(1) << 20;

    DataItemList mData;

    // Sets a value by dotted key, creating missing items; intermediate ones become groups.
    void AddData(const std::string& key_whit_dot, const std::string& value, const std::string& info);
    DataItemPtr GetDataItemDeep(const std::string& key_whit_dot) const;
    static DataItemPtr GetDataItem(const std::string& key, const DataItemList* items);
    DataItemPtr GetDataItem(const std::string& key, const DataItemList& items) const {
        return GetDataItem(key, &items);
    }
    // Merges `dataItem` into `toDataList`: a new key adopts the item itself; a known key takes
    // its value and info, and its children only when `dataItem` is a group.
    void AddDataItem(const DataItemPtr& dataItem, DataItemList& toDataList);
    // Completes the designed interface; nothing in the game calls it.
    // Removes that very item (the first occurrence) from `from_dataItem`'s children.
    void DeleteDataItem(const DataItemPtr& dataItem, DataItem& from_dataItem);

    // Merges the group held by the save file `file_read` into the tree. Errors (missing file,
    // SaveFileError for damaged content or a value breaking its group's rules) reach the
    // caller with the tree unchanged. Nothing is
    // read while the file's last write failed: the tree holds the newer values.
    void LoadDataItem(const std::string& key_whit_dot, const std::string& file_read);
    // Saves the item at `key_whit_dot` to the save file `file_save`; nothing for a missing key.
    // A write that fails (a full disk, an I/O error) is logged once and never stops the game:
    // the tree keeps the values, and the group is written again with the next save of any
    // group and when the game closes.
    void SaveDataItem(const std::string& key_whit_dot, const std::string& file_save);
    // Saves a group holding only what a first start makes: its first-run values (its file was
    // missing), or a marker the game sets as it starts (the account's registration). In a
    // window the write waits until the start-up's first frames are on screen: nothing the
    // player did is in it, and a start cut short before then makes the same again. Until then
    // the tree holds the group and its file is not read; the group's own next save, the end of
    // the wait and the game closing each write it; a save of the group that holds nothing new
    // (a screen storing the settings it was shown) lets it wait on. Without a window it is
    // saved at once.
    void SaveFirstStartGroup(const std::string& key_whit_dot, const std::string& file_save);
    // True while the first-start group of `file` waits to be written.
    bool FirstStartWriteWaits(const std::string& file) const { return mFirstStartWaiting.count(file) > 0; }
    bool IsFileExist(const std::string& file_name) const;

    // The value at `fileName`.`subName` as the ceiling of a decimal number; when the key is
    // missing the group's file is loaded first. A saved value (SavedValues) is read through its
    // rule and, still missing, as its first-run value; any other key reads 0 when missing.
    int IntData(const std::string& fileName, const std::string& subName);
    bool BoolData(const std::string& fileName, const std::string& subName) { return IntData(fileName, subName) != 0; }
    int Gold();
    // 0..3: a file holding anything else is set aside at start.
    int Key();
    void RefreshGold(int gold);
    void RefreshKey(int key);

    static void ArchiveEncryption(std::string& mText);
    static void ArchiveDecryption(std::string& mText);

    // Writes `dataItem` as a save file at the full path `file_save`; nothing when absent.
    static void SaveDataItem(const DataItemPtr& dataItem, const std::string& file_save);
    static DataItemPtr LoadDataItemFullPath(const std::string& key_whit_dot, const std::string& file_read);
    static DataItemPtr GetDataItemInList(const std::string& key, const DataItemPtr& items);

    // <persistent data folder>/Save/ and a file in it.
    static std::string SaveFolder();
    static std::string SavePath(const std::string& file_name) { return SaveFolder() + file_name; }

    // Groups whose last write failed, by file.
    const std::map<std::string, std::string>& Unsaved() const { return mUnsaved; }

    // While one is open, SaveDataItem only notes the group, and each group noted is saved once
    // when the last one closes, in the order first noted: a step that changes one group twice
    // (a chest box spends a key and wins gold) writes its file once, not twice with two flushes
    // to the disk each. Close it before anything that may end the game.
    class SaveBatch {
    public:
        explicit SaveBatch(DataManager& data) : mData(data) { ++mData.mBatches; }
        // A failed write is handled as by SaveDataItem (logged once, written again later); a
        // group that cannot even be put into words is logged and kept for the same retries.
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

    private:
        DataManager& mData;
    };

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static std::string FileContent(const DataItemPtr& dataItem);
    bool TrySave(const DataItemPtr& item, const std::string& file_save);
    void RetryUnsaved();
    void WriteFirstStartGroups();

    struct FirstStartGroup {
        std::string key;
        std::string json;  // as made, to tell a save with nothing new in it
    };
    std::map<std::string, std::string> mUnsaved;                // file -> group key
    std::map<std::string, FirstStartGroup> mFirstStartWaiting;  // by file
    int mBatches = 0;                                           // open SaveBatch scopes
    std::vector<std::pair<std::string, std::string>> mBatched;  // (group key, file) to save
};

}  // namespace Tovric
