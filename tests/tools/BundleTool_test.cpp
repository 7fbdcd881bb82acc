// The bundle tool and --bundle-level as a maintainer uses them: the README's recipe run as
// written, a bundled level that differs from the shipped one of the same name (so the level
// played is seen to come from the bundle), and a damaged bundle, after which the game plays on.
#include <filesystem>
#include <regex>
#include <string>

#include "engine/base/FileUtil.h"
#include "tests/support/SigningKey.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

const std::string kBuildDir = fs::path(QUORBEL_BINARY).parent_path().string();

test::CommandResult Bundlegen(const std::string& args) {
    return test::RunCommand(kBuildDir + "/bundlegen " + args + " 2>&1");
}

// The recipe between the README's bundle-recipe markers, with build/ pointing at this build.
std::string ReadmeRecipe() {
    const std::string readme = eng::ReadFile(test::SourceDir() + "/README.md");
    const size_t begin = readme.find("<!-- bundle-recipe -->");
    const size_t end = readme.find("<!-- /bundle-recipe -->");
    if (begin == std::string::npos || end == std::string::npos) return "";
    std::string block = readme.substr(begin, end - begin);
    block = block.substr(block.find("```sh\n") + 6);
    block = block.substr(0, block.find("```"));
    return std::regex_replace(block, std::regex("(^|\\s)build/"), "$1" + kBuildDir + "/");
}

// The test key pair (tests/support/SigningKey.h): its private half as a PEM file, and a settings
// file that makes the game trust its public half.
std::string KeyFile() {
    static const std::string file = [] {
        const std::string path = test::MakeTempDir("bundle-key") + "/key.pem";
        test::WriteText(path, test::SigningKeyPem());
        return path;
    }();
    return file;
}
std::string TrustingSettings() {
    static const std::string file = [] {
        const std::string path = test::MakeTempDir("bundle-key") + "/trust.json";
        test::WriteText(path, "{\"bundle_public_key\": \"" + test::SigningPublicKeyHex() + "\"}");
        return path;
    }();
    return file;
}

// The score line the autoplay prints for the first level.
std::string FirstLevelLine(const std::string& out) {
    std::smatch m;
    return std::regex_search(out, m, std::regex("level 1 [^\n]*")) ? m.str() : "";
}

TEST(BundleToolTest, TheReadmeRecipePlaysTheBundledLevelToAWinAndOpensslReadsTheBundle) {
    const std::string recipe = ReadmeRecipe();
    ASSERT_NE(recipe.find("--bundle-level Stage_1"), std::string::npos) << recipe;
    const std::string script = test::MakeTempDir("recipe") + "/recipe.sh";
    test::WriteText(script, "set -e\ncd " + test::SourceDir() + "\n" + recipe);
    const test::CommandResult r = test::RunCommand("bash " + script + " 2>&1");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("level 1 Stage 1 win"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("【加载场景】Stage_1 (asset bundle)"), std::string::npos) << r.out;
    // unzip's listing of what openssl decrypted: the level and the templates it uses.
    EXPECT_NE(r.out.find("scenes/Stage_1.json"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("prefabs/Tree.json"), std::string::npos) << r.out;
}

TEST(BundleToolTest, TheLevelPlayedIsTheBundledOneAndADamagedBundleFallsBackToTheShippedLevel) {
    // A game folder whose Stage_1 is in truth the shipped Stage_2.
    const std::string assets = test::MakeTempDir("bundle-assets");
    fs::copy(test::SourceDir() + "/assets/settings.json", assets + "/settings.json");
    fs::copy(test::SourceDir() + "/assets/prefabs", assets + "/prefabs", fs::copy_options::recursive);
    fs::create_directories(assets + "/scenes");
    fs::copy(test::SourceDir() + "/assets/scenes/Stage_2.json", assets + "/scenes/Stage_1.json");

    const std::string data = test::MakeTempDir("bundle-data");
    const auto made = Bundlegen("--assets " + assets + " --out " + data + "/AssetBundles --name levels --encrypt " +
                                "--sign-key " + KeyFile() + " scenes/Stage_1.json");
    ASSERT_EQ(made.code, 0) << made.out;
    EXPECT_NE(made.out.find("signed, public key " + test::SigningPublicKeyHex()), std::string::npos) << made.out;
    const std::string play =
        "--headless --autoplay --levels 1 --seed 1 --settings " + TrustingSettings() + " --data-dir ";
    const std::string shipped = FirstLevelLine(test::RunQuorbel(play + test::MakeTempDir("shipped-data")).out);
    const test::CommandResult bundled = test::RunQuorbel(play + data + " --bundle-level Stage_1");
    const std::string line = FirstLevelLine(bundled.out);
    EXPECT_NE(line.find("win"), std::string::npos) << bundled.out;
    EXPECT_NE(line, shipped) << "the bundled level played like the shipped Stage_1";

    // One byte changed after the manifest was written: refused, logged, and the shipped level is played.
    std::string stored = eng::ReadFile(data + "/AssetBundles/levels.bundle");
    stored[10] = char(stored[10] ^ 1);
    test::WriteText(data + "/AssetBundles/levels.bundle", stored);
    const std::string damagedData = test::MakeTempDir("bundle-damaged");
    fs::copy(data + "/AssetBundles", damagedData + "/AssetBundles", fs::copy_options::recursive);
    const test::CommandResult damaged = test::RunQuorbel(play + damagedData + " --bundle-level Stage_1");
    EXPECT_EQ(FirstLevelLine(damaged.out), shipped) << damaged.out;
    const std::string log = eng::ReadFile(damagedData + "/quorbel.log");
    EXPECT_NE(log.find("levels.bundle) is refused: its SHA-256"), std::string::npos) << log;
    EXPECT_NE(log.find("playing the shipped level 'Stage_1'"), std::string::npos) << log;
}

TEST(BundleToolTest, WithoutAGoodSigningKeyTheFolderIsNotPlayedFrom) {
    const std::string data = test::MakeTempDir("bundle-unsigned");
    const std::string play = "--headless --autoplay --levels 1 --seed 1 --settings " + TrustingSettings() +
                             " --bundle-level Stage_1 --data-dir " + data;
    // A key that is not an Ed25519 private key: refused, nothing written.
    const std::string notAKey = test::MakeTempDir("bundle-key") + "/not-a-key.pem";
    test::WriteText(notAKey, "-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n");
    const auto bad =
        Bundlegen("--out " + data + "/AssetBundles --name levels --sign-key " + notAKey + " scenes/Stage_1.json");
    EXPECT_NE(bad.code, 0) << bad.out;
    EXPECT_NE(bad.out.find("--sign-key '" + notAKey + "': not a private key in PEM form"), std::string::npos)
        << bad.out;
    EXPECT_FALSE(fs::exists(data + "/AssetBundles/manifest.json"));

    // Unsigned: the tool says the game refuses it, and the game does, playing the shipped level.
    const auto unsigned_ = Bundlegen("--out " + data + "/AssetBundles --name levels scenes/Stage_1.json");
    ASSERT_EQ(unsigned_.code, 0) << unsigned_.out;
    EXPECT_NE(unsigned_.out.find("is not signed (--sign-key): the game refuses it"), std::string::npos);
    const test::CommandResult r = test::RunQuorbel(play);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("level 1 Stage 1 win"), std::string::npos) << r.out;
    const std::string log = eng::ReadFile(data + "/quorbel.log");
    EXPECT_NE(log.find("manifest.json': it is not signed"), std::string::npos) << log;
    EXPECT_NE(log.find("playing the shipped level 'Stage_1'"), std::string::npos) << log;
}

TEST(BundleToolTest, RefusesFilesOutsideTheAssetsAndMissingFilesSayingWhich) {
    const std::string out = test::MakeTempDir("bundle-out");
    for (const char* path : {"../CMakeLists.txt", "scenes/Nowhere_9.json"}) {
        const auto r = Bundlegen("--out " + out + " --name x " + path);
        EXPECT_NE(r.code, 0) << path;
        EXPECT_NE(r.out.find(path), std::string::npos) << r.out;
    }
    EXPECT_FALSE(fs::exists(out + "/manifest.json"));
}

}  // namespace
