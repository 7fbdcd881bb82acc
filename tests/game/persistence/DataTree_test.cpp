// The data tree's keys, merges and number readings.
#include <gtest/gtest.h>

#include "tests/game/persistence/PersistenceTest.h"
#include "tests/support/CaseName.h"

using Tovric::DataItem;
using Tovric::DataItemPtr;

namespace {

// Builds an item outside the manager's tree, with empty info. The group flag is set as passed and
// never derived from having children, so a test can combine the two freely.
DataItemPtr Item(const std::string& key, const std::string& value, bool group = false,
                 std::vector<DataItemPtr> children = {}) {
    auto item = std::make_shared<DataItem>(key, value, "");
    item->mIsDataGroup = group;
    item->mItemList = std::move(children);
    return item;
}

class DataTreeTest : public test::PersistenceTest {};

TEST_F(DataTreeTest, DottedKeyMakesImplicitGroupsAndAOneSegmentKeyDoesNot) {
    auto& data = Data();
    data.AddData("Money.Gold", "5", "");
    data.AddData("Setting", "", "");
    // Asserted, since the next lines index both entries.
    ASSERT_EQ(data.mData.size(), 2u);
    // The items are dereferenced to compare their content; comparing the pointers would ask only
    // whether they are the same object.
    EXPECT_EQ(*data.mData[0], *Item("Money", "", true, {Item("Gold", "5")}));
    EXPECT_EQ(*data.mData[1], *Item("Setting", ""));

    // Setting an existing item changes value and info only.
    data.AddData("Money", "v", "note");
    EXPECT_EQ(data.mData[0]->mValue, "v");
    EXPECT_EQ(data.mData[0]->mInfo, "note");
    // The flag stays true although a new item made from a one-segment key is no group.
    EXPECT_TRUE(data.mData[0]->mIsDataGroup);
    EXPECT_EQ(data.mData[0]->mItemList.size(), 1u);
    data.AddData("Money.Gold", "6", "");
    EXPECT_EQ(data.mData[0]->mItemList.size(), 1u) << "an existing key is never appended twice";
}

TEST_F(DataTreeTest, LookupsReturnTheLiveItemOrNothing) {
    auto& data = Data();
    data.AddData("A.B.C", "1", "");
    // The three misses differ: the first segment is unknown, the last segment is unknown, and the
    // path goes on below an item without children.
    EXPECT_EQ(data.GetDataItemDeep("X.B"), nullptr);
    EXPECT_EQ(data.GetDataItemDeep("A.B.D"), nullptr);
    EXPECT_EQ(data.GetDataItemDeep("A.B.C.D"), nullptr);
    // Written through one lookup and read through another: if lookups returned copies, the second
    // would still show "1".
    data.GetDataItemDeep("A.B.C")->mValue = "2";
    EXPECT_EQ(data.GetDataItemDeep("A.B.C")->mValue, "2");
    EXPECT_EQ(Tovric::DataManager::GetDataItemInList("B", data.GetDataItemDeep("A")), data.GetDataItemDeep("A.B"));
    EXPECT_EQ(Tovric::DataManager::GetDataItemInList("B", nullptr), nullptr);
    EXPECT_EQ(Tovric::DataManager::GetDataItem("A", nullptr), nullptr);

    // An empty segment is an ordinary key.
    data.AddData("A..E", "3", "");
    // "A..E" splits into "A", "" and "E", so "A." names the child of A whose key is empty, and E
    // lies below that.
    EXPECT_EQ(data.GetDataItemDeep("A.")->mItemList.front()->mKey, "E");
}

struct MergeCase {
    const char* name;
    // The incoming item's flag alone decides whether its children are merged; it has the same two
    // children in both cases.
    bool loadedIsGroup;
    bool groupAfter;
    std::vector<std::pair<std::string, std::string>> childrenAfter;
};

class MergeTest : public DataTreeTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeTest, CopiesValueAndInfoAndMergesChildrenOnlyForAGroup) {
    const MergeCase& c = GetParam();
    auto& data = Data();
    data.AddData("Money", "old", "");
    data.AddData("Money.Gold", "1", "");
    // Sets the existing item's flag to false, so a true flag after the merge can come only from
    // the loaded item.
    data.GetDataItemDeep("Money")->mIsDataGroup = false;

    // Gold is already in the tree and Key is not, so a group merge has to update one child (1
    // becomes 7) and append the other.
    auto loaded = Item("Money", "new", c.loadedIsGroup, {Item("Gold", "7"), Item("Key", "2")});
    loaded->mInfo = "i";
    data.AddDataItem(loaded, data.mData);

    ASSERT_EQ(data.mData.size(), 1u);
    const auto& money = data.mData[0];
    EXPECT_EQ(money->mValue, "new");
    EXPECT_EQ(money->mInfo, "i");
    EXPECT_EQ(money->mIsDataGroup, c.groupAfter);
    std::vector<std::pair<std::string, std::string>> children;
    // Collected in list order with duplicates kept, so a second Gold appended beside the first
    // would fail the comparison.
    for (const auto& child : money->mItemList) children.emplace_back(child->mKey, child->mValue);
    EXPECT_EQ(children, c.childrenAfter);
}

INSTANTIATE_TEST_SUITE_P(Merge, MergeTest,
                         ::testing::Values(MergeCase{"Group", true, true, {{"Gold", "7"}, {"Key", "2"}}},
                                           MergeCase{"NotGroup", false, false, {{"Gold", "1"}}}),
                         test::ByName);

TEST_F(DataTreeTest, MergingANewKeyAdoptsTheItemItself) {
    auto& data = Data();
    // Not flagged as a group, yet its child arrives with it: the flag holds children back only
    // when the key already exists.
    auto loaded = Item("Battle", "", false, {Item("mStageNo", "4")});
    data.AddDataItem(loaded, data.mData);
    // Compares pointers: the tree holds the caller's own object, so later changes through either
    // one show in both.
    EXPECT_EQ(data.GetDataItemDeep("Battle"), loaded);
    EXPECT_EQ(data.GetDataItemDeep("Battle.mStageNo")->mValue, "4");
}

TEST_F(DataTreeTest, DeleteRemovesThatObjectOnce) {
    auto& data = Data();
    auto first = Item("K", "1"), twin = Item("K", "2");
    DataItem parent("P", "", "");
    // The same object stands in the list twice, to show that one call removes one entry.
    parent.mItemList = {first, twin, first};
    data.DeleteDataItem(Item("K", "1"), parent);
    EXPECT_EQ(parent.mItemList.size(), 3u) << "an equal but different item is not removed";
    data.DeleteDataItem(first, parent);
    ASSERT_EQ(parent.mItemList.size(), 2u);
    EXPECT_EQ(parent.mItemList[0], twin);
    // From first, twin, first the earliest match goes, and the order of the rest is kept.
    EXPECT_EQ(parent.mItemList[1], first);
}

TEST_F(DataTreeTest, IntDataTakesTheCeiling) {
    auto& data = Data();
    // A key the game does not save, so no saved value's rule narrows what it may hold.
    const std::pair<const char*, int> cases[] = {{"2.5", 3}, {"2.1", 3}, {"-2.5", -2}, {"7", 7}, {" 4\r", 4}};
    for (const auto& [text, expected] : cases) {
        // Each round overwrites the same item. The ceiling moves 2.1 up to 3 but -2.5 only to -2,
        // and white space around the number is ignored.
        data.AddData("Scratch.Value", text, "");
        EXPECT_EQ(data.IntData("Scratch", "Value"), expected) << text;
    }
    data.AddData("Money.Gold", "2.5", "");
    EXPECT_EQ(data.Gold(), 3);
    data.AddData("Setting.Sound", "0", "");
    EXPECT_FALSE(data.BoolData("Setting", "Sound"));
    // Half counts as on: its ceiling is 1, while cutting off the fraction would give 0.
    data.AddData("Setting.Sound", "0.5", "");
    EXPECT_TRUE(data.BoolData("Setting", "Sound"));
    data.AddData("Scratch.Value", "three", "");
    EXPECT_THROW(data.IntData("Scratch", "Value"), std::invalid_argument);
}

TEST_F(DataTreeTest, ASavedValueIsReadThroughTheRuleStartUpChecksItAgainst) {
    auto& data = Data();
    // The stage counters are whole numbers; the stage kind a normal or a gold stage.
    const std::pair<const char*, const char*> refused[] = {
        {"Battle.mStageNo", "2.5"}, {"Battle.mStageNo", "0"}, {"Battle.mStageType", "0"},
        {"Battle.mStageType", "3"}, {"Money.Key", "7"},       {"Setting.Shake", "2"},
    };
    for (const auto& [key, text] : refused) {
        const std::string k = key;
        // Storing a value does not check it; the refusal comes when it is read.
        data.AddData(k, text, "");
        try {
            data.IntData(k.substr(0, k.find('.')), k.substr(k.find('.') + 1));
            // Reached only if nothing was thrown. It records the failure and lets the remaining
            // pairs run.
            ADD_FAILURE() << key << " = " << text << " was read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("\"" + k + "\""), std::string::npos) << e.what();
        }
    }
}

TEST_F(DataTreeTest, IntDataFallsBackToTheGroupsFile) {
    auto& data = Data();
    data.AddData("Money.Gold", "9", "");
    data.SaveDataItem("Money", "Money.txt");
    // With the tree empty, the read below has to go to Money.txt.
    data.mData.clear();
    EXPECT_EQ(data.IntData("Money", "Gold"), 9);
    EXPECT_EQ(data.GetDataItemDeep("Money.Gold")->mValue, "9") << "the file's group stays in the tree";
    // A key missing from a group that is present reads as 0; a group found neither in the tree nor
    // on disk throws.
    EXPECT_EQ(data.IntData("Money", "Nothing"), 0);
    EXPECT_THROW(data.IntData("Chests", "Count"), std::runtime_error) << "no such file";
}

TEST_F(DataTreeTest, KeyIsLimitedToZeroToThree) {
    auto& data = Data();
    // A file holding more or fewer is set aside at start (UnusableValueTest).
    data.AddData("Money.Key", "2", "");
    EXPECT_EQ(data.Key(), 2);
    // Out-of-range numbers are moved to the nearest limit, not refused: 7 is stored as 3 and -1 as
    // 0.
    data.RefreshKey(7);
    EXPECT_EQ(data.GetDataItemDeep("Money.Key")->mValue, "3");
    data.RefreshKey(-1);
    EXPECT_EQ(data.GetDataItemDeep("Money.Key")->mValue, "0");
    data.RefreshGold(125);
    EXPECT_EQ(data.Gold(), 125);

    // Both shortcuts save the money group at once.
    data.mData.clear();
    data.LoadDataItem("Money", "Money.txt");
    EXPECT_EQ(data.GetDataItemDeep("Money.Gold")->mValue, "125");
    EXPECT_EQ(data.GetDataItemDeep("Money.Key")->mValue, "0");
}

}  // namespace
