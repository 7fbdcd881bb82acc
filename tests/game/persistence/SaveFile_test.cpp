// The save file format, its damaged forms, and interoperation with the openssl tool.
#include <gtest/gtest.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include "engine/base/Settings.h"
#include "game/persistence/SaveFileError.h"
#include "tests/game/persistence/PersistenceTest.h"
#include "tests/support/CaseName.h"

using Tovric::DataItem;
using Tovric::DataManager;
using Tovric::SaveCodec;
using Tovric::SaveFileError;

namespace fs = std::filesystem;

namespace {

// Compared byte for byte, so the indent of four, the member order and the absence of a final line
// break all count. Money is no group here despite its child, because the tests create it with a
// one-segment key first.
constexpr const char* kMoneyJson = R"({
    "mKey": "Money",
    "mIsDataGroup": false,
    "mValue": "",
    "mInfo": "",
    "mItemList": [
        {
            "mKey": "Gold",
            "mIsDataGroup": false,
            "mValue": "5",
            "mInfo": "",
            "mItemList": []
        }
    ]
})";

class SaveFileTest : public test::PersistenceTest {};

TEST_F(SaveFileTest, FileIsByteOrderMarkThenBase64OfTheEncryptedPrettyJson) {
    auto& data = Data();
    // Must come before the child: "Money.Gold" alone would create Money as a group, and the JSON
    // would no longer match.
    data.AddData("Money", "", "");
    data.AddData("Money.Gold", "5", "");
    data.SaveDataItem("Money", "Money.txt");

    const std::string bytes = SaveBytes("Money.txt");
    ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    const std::string body = bytes.substr(3);
    EXPECT_EQ(body.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos)
        << "Base64 only, no line break at the end";
    // Base64 comes in blocks of four characters, padding included.
    EXPECT_EQ(body.size() % 4, 0u);
    EXPECT_EQ(DecodedSave("Money.txt"), kMoneyJson);
    // Holds because the same text and key give the same bytes each time; a random initial vector
    // would break this comparison.
    EXPECT_EQ(body, SaveCodec::Encrypt(kMoneyJson, "Tq4mWx8r"));
}

// Single DES serves the save format only: the process's default OpenSSL context, which TLS and
// the bundles use, is left as the machine set it up, without the legacy ciphers.
TEST_F(SaveFileTest, TheSaveCipherLeavesTheProcesssOwnOpenSslWithoutLegacyCiphers) {
    const std::string plain = "{\"mKey\": \"Money\"}";
    // The round trip comes first, so the save cipher is already in use when the default context is
    // asked for DES below.
    EXPECT_EQ(SaveCodec::Decrypt(SaveCodec::Encrypt(plain, "Tq4mWx8r"), "Tq4mWx8r"), plain);
    // A null library context means the process's default one.
    EVP_CIPHER* des = EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr);
    EXPECT_EQ(des, nullptr) << "single DES was made available to the whole process";
    EVP_CIPHER_free(des);
    // The failed fetch leaves entries in OpenSSL's error queue, where later code in this thread
    // could take them for its own.
    ERR_clear_error();
}

TEST_F(SaveFileTest, NestedGroupSurvivesSaveAndLoad) {
    auto& data = Data();
    // Non-ASCII text, quotes and a line break all have to pass through the JSON escaping and come
    // back unchanged.
    data.AddData("Chest.Box.Row.Slot", "金币 \"7\"\n", "from the shop");
    data.AddData("Chest.Box.Opened", "1", "");
    data.AddData("Chest.Count", "2", "");
    data.SaveDataItem("Chest", "Chests.txt");
    const DataItem saved = *data.GetDataItemDeep("Chest");

    data.mData.clear();
    // The key argument does not decide where the group goes: the item enters the tree under the
    // key stored in the file, here Chest.
    data.LoadDataItem("ignored", "Chests.txt");
    ASSERT_EQ(data.mData.size(), 1u);
    EXPECT_EQ(*data.mData[0], saved);
}

TEST_F(SaveFileTest, GroupsSavedInABatchAreWrittenOnceEachWhenTheLastBatchCloses) {
    auto& data = Data();
    data.RefreshGold(5);
    // The folder must exist before it can be watched. The first save is made before the watch
    // starts, so it is not counted.
    fs::create_directories(saveDir);
    test::FolderWatch watch(saveDir);
    {
        const DataManager::SaveBatch outer(data);
        data.RefreshKey(2);
        {
            // Closing this inner batch writes nothing, since the outer one is still open; the
            // check after the block relies on that.
            const DataManager::SaveBatch inner(data);
            data.RefreshGold(300);
            data.AddData("Chest.Count", "1", "");
            data.SaveDataItem("Chest", "Chests.txt");
        }
        data.RefreshGold(305);
        EXPECT_TRUE(watch.Replaced().empty()) << "nothing is written while a batch is open";
        EXPECT_EQ(data.Gold(), 305) << "the tree holds the changes at once";
    }
    // Money was saved three times inside the batches (key 2, gold 300, gold 305) but its file is
    // replaced once, with the last state.
    EXPECT_EQ(watch.Replaced(), (std::map<std::string, int>{{"Money.txt", 1}, {"Chests.txt", 1}}));
    data.mData.clear();
    // The tree is empty, so this read loads the group from Money.txt.
    EXPECT_EQ(data.Gold(), 305) << "read back from the file";
    EXPECT_EQ(data.Key(), 2);
    data.RefreshGold(1);
    // The watch reports only what happened since it was last asked, so this is the one new save.
    EXPECT_EQ(watch.Replaced(), (std::map<std::string, int>{{"Money.txt", 1}})) << "no batch: written at once";
}

TEST_F(SaveFileTest, SavingAMissingKeyWritesNothing) {
    Data().SaveDataItem("Nothing", "Nothing.txt");
    EXPECT_FALSE(fs::exists(saveDir + "Nothing.txt"));
    // A null item is accepted and writes no file either.
    DataManager::SaveDataItem(Tovric::DataItemPtr{}, saveDir + "Nothing.txt");
    EXPECT_FALSE(fs::exists(saveDir + "Nothing.txt"));
}

TEST_F(SaveFileTest, ReadingSkipsNoMarkAndTakesAnyJsonLayout) {
    // Compact, members in another order, some missing: those keep their defaults.
    const std::string json = R"({"mItemList":[{"mValue":"0","mKey":"Sound","extra":1}],"mKey":"Setting"})";
    // Written without the byte order mark that the game puts in front of its own saves; reading
    // must manage without it.
    WriteSave("Settings.txt", SaveCodec::Encrypt(json, "Tq4mWx8r"));
    auto& data = Data();
    EXPECT_TRUE(data.IsFileExist("Settings.txt"));
    data.LoadDataItem("Setting", "Settings.txt");
    auto sound = data.GetDataItemDeep("Setting.Sound");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->mValue, "0");
    EXPECT_EQ(sound->mInfo, "");
    // The file leaves the flag out, and having a child does not turn it on.
    EXPECT_FALSE(data.GetDataItemDeep("Setting")->mIsDataGroup);
}

struct Damage {
    const char* name;
    // Made when the test runs: nothing may touch the cipher while tests are being registered.
    std::function<std::string()> content;
    // A fragment the error message must contain, not the whole message.
    const char* reason;
};

// Wraps any text in a well-formed save, so that a damage case can be wrong in its JSON or its key
// alone.
std::string Sealed(const std::string& json, const char* key = "Tq4mWx8r") {
    return SaveCodec::kByteOrderMark + SaveCodec::Encrypt(json, key);
}

// Each case gets one step further in reading than a coarser one would. CutShort keeps the 3 bytes
// of the mark and 20 Base64 characters: valid Base64, but 15 bytes, which is no multiple of the
// 8-byte DES block. WrongKey relies on the wrong key leaving bad padding; a few keys would leave
// valid padding by chance, so check this case again after changing the text or either key.
const Damage kDamages[] = {
    {"NotBase64", [] { return std::string(SaveCodec::kByteOrderMark) + "not*base64"; }, "not Base64"},
    {"CutShort", [] { return Sealed(kMoneyJson).substr(0, 23); }, "DES blocks"},
    {"WrongKey", [] { return Sealed(kMoneyJson, "Other123"); }, "padding"},
    {"NotJson", [] { return Sealed("Money: 5"); }, "not valid JSON"},
    {"NotAGroup", [] { return Sealed("[1, 2]"); }, "expected an object"},
    {"WrongMemberKind", [] { return Sealed(R"({"mItemList": [{"mValue": 5}]})"); }, "mItemList[0].mValue"},
    {"Empty", [] { return std::string(); }, "DES blocks"},
};

class DamagedFileTest : public SaveFileTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, LoadFailsNamingFileAndReasonAndLeavesTheTree) {
    auto& data = Data();
    data.AddData("Money.Gold", "3", "");
    const DataItem before = *data.GetDataItemDeep("Money");
    // The content is made here, inside the running test, and replaces whatever the file held.
    WriteSave("Money.txt", GetParam().content());
    try {
        data.LoadDataItem("Money", "Money.txt");
        // Leaves the test at once, so the checks on the tree below run only after a refused load.
        FAIL() << "loaded a damaged file";
    } catch (const SaveFileError& e) {
        EXPECT_NE(std::string(e.what()).find("Money.txt"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(GetParam().reason), std::string::npos) << e.what();
    }
    // A failed load must neither add a second Money nor alter the one already there.
    ASSERT_EQ(data.mData.size(), 1u);
    EXPECT_EQ(*data.mData[0], before);
}

INSTANTIATE_TEST_SUITE_P(Damaged, DamagedFileTest, ::testing::ValuesIn(kDamages), test::ByName);

TEST_F(SaveFileTest, AMissingFileIsNotTakenForADamagedOne) {
    try {
        Data().LoadDataItem("Money", "Money.txt");
        FAIL();
    } catch (const SaveFileError&) {
        // This handler stands before the one for std::runtime_error, so a SaveFileError ends here
        // even if it is one of those too.
        FAIL() << "a missing file is not damaged content";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Money.txt"), std::string::npos);
    }
}

TEST_F(SaveFileTest, Base64AcceptsWhiteSpaceAndRejectsMisplacedPadding) {
    EXPECT_EQ(SaveCodec::Base64Decode("QUJD\nREU=\r\n"), "ABCDE");
    EXPECT_EQ(SaveCodec::Base64Decode("QQ=="), "A");
    EXPECT_EQ(SaveCodec::Base64Encode("A"), "QQ==");
    // In turn: data after padding, a block of three characters, one padding sign too many, and a
    // single data character, whose six bits do not fill a byte.
    for (const char* bad : {"QQ=A", "QUJ", "QQ===", "Q==="})
        EXPECT_THROW(SaveCodec::Base64Decode(bad), SaveFileError) << bad;
}

TEST_F(SaveFileTest, TheKeySettingIsUsedAndChecked) {
    eng::Settings::Set("save_key", "Abcdefgh");
    auto& data = Data();
    data.AddData("Money.Gold", "5", "");
    data.SaveDataItem("Money", "Money.txt");
    // The first character of the JSON is enough to show that the new key fits.
    EXPECT_EQ(SaveCodec::Decrypt(SaveCodec::SkipByteOrderMark(SaveBytes("Money.txt")), "Abcdefgh").substr(0, 1), "{");
    EXPECT_THROW(DecodedSave("Money.txt"), SaveFileError) << "the default key no longer fits";

    // The key is measured in bytes and must have eight: these have five, nine and nine. The last
    // looks like eight characters, but its final letter takes two bytes in UTF-8.
    for (const char* bad : {"short", "ninechars", "Tq4mWx8\xC3\xA9"}) {
        eng::Settings::Set("save_key", bad);
        try {
            data.SaveDataItem("Money", "Money.txt");
            FAIL() << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("save_key"), std::string::npos) << e.what();
        }
    }
}

TEST_F(SaveFileTest, StaleTemporaryFilesAreRemovedAtStart) {
    WriteSave("Money.txt.tmp-a1b2c3", "half a save");
    WriteSave("Money.txt", "kept");
    // Creating the data manager does the clean-up, so both files have to be on disk before this
    // call.
    Data();
    EXPECT_FALSE(fs::exists(saveDir + "Money.txt.tmp-a1b2c3"));
    // The real save is not even valid content here, yet it is left alone: the clean-up goes by
    // file name.
    EXPECT_EQ(SaveBytes("Money.txt"), "kept");
}

// ---- the openssl command line ---------------------------------------------------------------

std::string Hex(const std::string& s) {
    std::string out;
    char buf[3];
    // Unsigned, because a negative char would be widened and print as more than two digits.
    for (unsigned char c : s) {
        std::snprintf(buf, sizeof buf, "%02x", c);
        out += buf;
    }
    return out;
}

// A command that fails gives a text that is neither Base64 nor JSON, so a comparison with real
// output cannot pass by accident.
std::string RunCommand(const std::string& command) {
    const test::CommandResult r = test::RunCommand(command);
    return r.code == 0 ? r.out : "<failed>";
}

class OpensslTest : public SaveFileTest {
protected:
    void SetUp() override {
        SaveFileTest::SetUp();
        // Skipping in SetUp keeps the test body from running.
        if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "openssl is not installed";
    }
    // The key also serves as the initial vector. Both providers are named because loading one
    // explicitly stops OpenSSL from loading the default one by itself. The -a and -A options
    // select Base64 on a single line.
    std::string Enc(const char* direction, const std::string& in) {
        const std::string key = Hex("Tq4mWx8r");
        return RunCommand("openssl enc " + std::string(direction) + " -des-cbc -K " + key + " -iv " + key +
                          " -provider legacy -provider default -a -A -in '" + in + "'");
    }
};

TEST_F(OpensslTest, AGameFileDecryptsWithTheOpensslCommand) {
    auto& data = Data();
    data.AddData("Money", "", "");
    data.AddData("Money.Gold", "5", "");
    data.SaveDataItem("Money", "Money.txt");
    const std::string plain = dataDir + "/base64.txt";
    // The mark is not Base64, so it is taken off before the tool reads the file.
    test::WriteText(plain, SaveCodec::SkipByteOrderMark(SaveBytes("Money.txt")));
    EXPECT_EQ(Enc("-d", plain), kMoneyJson);
}

TEST_F(OpensslTest, AFileMadeWithTheOpensslCommandLoads) {
    const std::string json = dataDir + "/battle.json";
    test::WriteText(
        json,
        R"({"mKey": "Battle", "mItemList": [{"mKey": "mStageNo", "mValue": "3"}, {"mKey": "mGoldStageNo", "mValue": "1"}]})");
    const std::string encrypted = Enc("-e", json);
    // Asserted, so that the failure text is never written as a save.
    ASSERT_NE(encrypted, "<failed>");
    WriteSave("Battle.txt", encrypted);
    auto& data = Data();
    data.LoadDataItem("Battle", "Battle.txt");
    EXPECT_EQ(data.IntData("Battle", "mStageNo"), 3);
}

// ---- without the legacy provider -------------------------------------------------------------

TEST_F(SaveFileTest, WithoutTheLegacyProviderSavesFailClearlyAndStartUpKeepsTheFiles) {
    // In this style the child process starts the test binary afresh, so no earlier test can
    // already have loaded the provider in it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Twelve Base64 characters with one padding sign give 8 bytes, one whole DES block, so neither
    // the encoding nor the length is a reason to refuse it.
    const std::string content = std::string(SaveCodec::kByteOrderMark) + "QUJDREVGR0g=";
    const char* files[] = {"AccountJson.txt", "Battle.txt", "Money.txt", "Settings.txt"};
    for (const char* file : files) WriteSave(file, content);
    // The child reports two results: its exit code is 3 if the missing provider was logged, and
    // its stderr tells whether the files survived. Counting four entries catches a file added,
    // removed or set aside under a new name beside a fresh one; comparing bytes catches one
    // rewritten in place.
    EXPECT_EXIT(
        {
            // The provider is looked up once per process, at the first save or load.
            setenv("OPENSSL_MODULES", "/nonexistent", 1);
            Boot();
            bool kept = std::distance(fs::directory_iterator(saveDir), fs::directory_iterator()) == 4;
            for (const char* file : files) kept = kept && SaveBytes(file) == content;
            std::fprintf(stderr, "%s\n", kept ? "files kept" : "files changed");
            std::exit(HasError("\"legacy\" provider") ? 3 : 4);
        },
        ::testing::ExitedWithCode(3), "files kept");
}

}  // namespace
