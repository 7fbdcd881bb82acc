/*
 * Checks how a bundle manifest is parsed, validated, searched and written back as JSON. Small
 * helpers build the text: Entry gives one valid bundle object and Manifest wraps one or more of
 * them in the list, so a test spells out only what differs. Parse works on text and takes a path
 * to name in its errors, while Load reads the file at a path. An error has to name the file as
 * well as what is wrong in it.
 */
#include "engine/bundles/BundleManifest.h"

#include <gtest/gtest.h>

#include "engine/bundles/BundleError.h"
#include "tests/support/TestSupport.h"

namespace {

// 64 hex digits are the 32 bytes of a SHA-256, so this passes as a hash without belonging to a
// file.
const std::string kHash(64, 'a');

// The argument is pasted in as it is, so several bundles can be passed joined by commas.
std::string Manifest(const std::string& bundle) {
    return "{\"bundles\": [" + bundle + "]}";
}

// extra goes in after the last field, so it must be empty or start with a comma.
std::string Entry(const std::string& extra) {
    return "{\"name\": \"levels\", \"file\": \"levels.bundle\", \"sha256\": \"" + kHash +
           "\", \"assets\": [\"scenes/Stage_1.json\"]" + extra + "}";
}

// Text that parses gives an empty string, in which no expected message can be found.
std::string ErrorOf(const std::string& text) {
    try {
        eng::BundleManifest::Parse(text, "/data/AssetBundles/manifest.json");
    } catch (const eng::BundleError& e) {
        return e.what();
    }
    return "";
}

TEST(BundleManifestTest, ReadsEveryFieldAndDefaultsTheOptionalOnes) {
    // Both bundles are called 'levels'. That is allowed because their variants differ: a bundle is
    // identified by name and variant together.
    const auto m = eng::BundleManifest::Parse(
        Manifest(Entry("") + "," +
                 "{\"name\": \"levels\", \"file\": \"hd/levels.bundle\", \"variant\": \"hd\", \"encrypted\": true,"
                 " \"encoding\": \"AES128_CBC_PKCS7\", \"sha256\": \"" +
                 kHash + "\", \"assets\": [\"scenes/Stage_1.json\", \"prefabs/Tree.json\"]}"),
        "m");
    ASSERT_EQ(m.Bundles().size(), 2u);
    const eng::BundleInfo& plain = m.Bundles()[0];
    EXPECT_EQ(plain.variant, "");
    EXPECT_FALSE(plain.encrypted);
    EXPECT_EQ(plain.encoding, "");
    const eng::BundleInfo* hd = m.Find("levels", "hd");
    // Asserted, since the pointer is used on the lines below.
    ASSERT_NE(hd, nullptr);
    EXPECT_EQ(hd->fileName, "hd/levels.bundle");
    EXPECT_TRUE(hd->encrypted);
    EXPECT_EQ(hd->encoding, "AES128_CBC_PKCS7");
    EXPECT_EQ(hd->assets, (std::vector<std::string>{"scenes/Stage_1.json", "prefabs/Tree.json"}));
    EXPECT_EQ(hd->Label(), "levels.hd");
}

TEST(BundleManifestTest, WritesWhatItReads) {
    const std::string text = Manifest(Entry(", \"encrypted\": true, \"encoding\": \"AES128_CBC_PKCS7\""));
    const auto m = eng::BundleManifest::Parse(text, "m");
    // What ToJson writes has to pass the same checks as a file written by hand. The comparison
    // below is of JSON values, so spacing and the order of keys do not count.
    const auto again = eng::BundleManifest::Parse(m.ToJson().dump(), "again");
    ASSERT_EQ(again.Bundles().size(), 1u);
    EXPECT_EQ(again.ToJson(), m.ToJson());
    EXPECT_TRUE(again.Bundles()[0].encrypted);
}

TEST(BundleManifestTest, ADamagedManifestIsAnErrorNamingTheFileAndField) {
    struct Case {
        std::string text;
        std::string expected;  // besides the file's path
    };
    // Each case breaks one thing, so the message can be tied to it. The hundred brackets are
    // balanced, so they are refused for depth and not for syntax. Setting encrypted without an
    // encoding is an error in the encoding field. The last case repeats a name with the same
    // variant, which the first test shows to be fine when the variants differ.
    const std::vector<Case> cases = {
        {"{\"bundles\": [", "not valid JSON"},
        {"[]", "expected {\"bundles\": [...]}"},
        {"{\"bundles\": [" + std::string(100, '[') + std::string(100, ']') + "]}", "nested more than 64 levels deep"},
        {Manifest("{\"file\": \"a\", \"sha256\": \"" + kHash + "\", \"assets\": []}"), "bundle 0, field 'name'"},
        {Manifest(Entry(", \"encrypted\": \"yes\"")), "field 'encrypted'"},
        {Manifest(Entry(", \"encrypted\": true")), "field 'encoding'"},
        {Manifest("{\"name\": \"a\", \"file\": \"a\", \"sha256\": \"12ab\", \"assets\": []}"), "field 'sha256'"},
        {Manifest("{\"name\": \"a\", \"file\": \"../a\", \"sha256\": \"" + kHash + "\", \"assets\": []}"),
         "field 'file'"},
        {Manifest("{\"name\": \"a\", \"file\": \"a\", \"sha256\": \"" + kHash + "\", \"assets\": [\"/etc/passwd\"]}"),
         "field 'assets'"},
        {Manifest(Entry("") + "," + Entry("")), "'levels' is listed twice"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.text);
        EXPECT_NE(error.find("/data/AssetBundles/manifest.json"), std::string::npos) << c.text << "\n" << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << "\n" << error;
    }
}

TEST(BundleManifestTest, AMissingFileIsAnErrorNamingIt) {
    // The folder exists but is new, so only the file itself is missing.
    const std::string path = test::MakeTempDir("manifest") + "/manifest.json";
    try {
        eng::BundleManifest::Load(path);
        // FAIL records the failure and returns without throwing, so the catch below does not
        // swallow it.
        FAIL() << "a missing manifest loaded";
    } catch (const eng::BundleError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
}

TEST(BundleManifestTest, SafeRelativePaths) {
    // Two dots are refused only as a whole part of the path, so "x..y" passes.
    for (const char* ok : {"a", "scenes/Stage_1.json", "a/b/c.txt", "x..y"})
        EXPECT_TRUE(eng::IsSafeRelativePath(ok)) << ok;
    // Empty parts are refused too, which rules out "a//b" and a trailing slash. A backslash is
    // refused wherever it stands, even in "a\\b", which does not climb.
    for (const char* bad : {"", "/abs", "../up", "a/../b", "a/..", "./a", "a//b", "a/", "C:/x", "a\\b", "..\\x"})
        EXPECT_FALSE(eng::IsSafeRelativePath(bad)) << bad;
}

}  // namespace
