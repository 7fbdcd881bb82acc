/*
 * Loads bundle files from a temporary folder through a BundleManager, with the frames stepped by
 * hand. A helper writes the file and describes it in a BundleInfo, LoadBundle returns a request,
 * and later frames end that request with either a bundle or an error. On the way the stored bytes
 * are checked against their hash, then decrypted if need be, then opened as an archive, and the
 * failure tests stop at each of these steps. The infos go straight to LoadBundle, so the manager's
 * manifest can stay empty.
 */
#include "engine/bundles/BundleLoader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/FileUtil.h"

#include "engine/bundles/BundleManager.h"
#include "engine/bundles/BundleTasks.h"
#include "tests/support/BundleFolder.h"

namespace {

class BundleLoaderTest : public test::EngineTest {
protected:
    std::string folder;
    void SetUp() override {
        // This override replaces the base SetUp, so it has to call it for the engine that Frames
        // runs.
        EngineTest::SetUp();
        folder = test::MakeTempDir("bundles");
    }

    // Each call builds its own manager, so no bundle is remembered from an earlier one. Tests rely
    // on this when they write a different file under the same name and load it again.
    std::shared_ptr<eng::BundleRequest> Load(const eng::BundleInfo& info) {
        auto manager = std::make_shared<eng::BundleManager>(std::make_shared<eng::BundleManifest>(),
                                                            std::make_shared<test::FolderLoaderBuilder>(folder));
        auto request = manager->LoadBundle(info);
        // Stops after ten frames at the latest. A request that never ends comes back with done
        // still false for the caller to assert, and the test does not hang.
        for (int i = 0; i < 10 && !request->done; ++i) Frames(1);
        return request;
    }
};

TEST_F(BundleLoaderTest, PlainAndEncryptedBundlesComeIn) {
    const test::Entries entries = {{"scenes/Stage_1.json", "{\"objects\": []}"}};
    for (bool encrypted : {false, true}) {
        // The sealed round passes a decryptor for writing and the plain round passes null; the
        // text read back must be the same.
        auto request = Load(test::WriteBundle(folder, encrypted ? "sealed" : "plain", entries,
                                              encrypted ? test::TestDecryptor() : nullptr));
        ASSERT_TRUE(request->done);
        ASSERT_TRUE(request->bundle) << request->error;
        EXPECT_EQ(request->bundle->ReadText("scenes/Stage_1.json"), "{\"objects\": []}");
    }
}

TEST_F(BundleLoaderTest, EndsInALaterFrameNeverWithinTheRequest) {
    auto manager = std::make_shared<eng::BundleManager>(std::make_shared<eng::BundleManifest>(),
                                                        std::make_shared<test::FolderLoaderBuilder>(folder));
    const eng::BundleInfo info = test::WriteBundle(folder, "plain", {{"a.txt", "a"}});
    auto request = manager->LoadBundle(info);
    // Even a small local file must not end a first request inside LoadBundle, so a caller can rely
    // on getting it back unfinished.
    EXPECT_FALSE(request->done);
    Frames(1);
    EXPECT_TRUE(request->done);
    // Once in, the same bundle is handed out again without reading it anew.
    EXPECT_EQ(manager->LoadBundle(info), request);
}

// The hash is of the file as stored and is checked first: a file that is not even an archive,
// or does not decrypt, is refused for its hash and never opened.
TEST_F(BundleLoaderTest, AFileWhoseHashDiffersFromTheManifestIsRefusedUnread) {
    for (bool encrypted : {false, true}) {
        // The stored bytes are written as given, even with the encrypted flag set. These 26 bytes
        // are not whole cipher blocks either, so in the encrypted round a message about SHA-256
        // shows that the hash came before decryption.
        eng::BundleInfo info = test::WriteStoredBundle(folder, "bad", "garbage that is no archive", {}, encrypted);
        info.sha256 = eng::Sha256Hex("something else");
        auto request = Load(info);
        ASSERT_TRUE(request->done);
        EXPECT_FALSE(request->bundle);
        EXPECT_NE(request->error.find("SHA-256"), std::string::npos) << request->error;
        EXPECT_NE(request->error.find(folder + "/bad.bundle"), std::string::npos) << request->error;
    }
}

TEST_F(BundleLoaderTest, FailuresNameTheBundleFile) {
    struct Case {
        const char* what;
        std::string stored;
        bool encrypted;
        const char* expected;
    };
    // The hash is right in every case, so each one gets past that check. 48 bytes are exactly
    // three cipher blocks, which leaves the padding and not the length to fail. The last case is
    // sealed properly, so it decrypts and fails only as an archive.
    const std::vector<Case> cases = {
        {"not an archive", "plain text", false, "not a readable archive"},
        {"does not decrypt", std::string(48, 'x'), true, "does not decrypt"},
        {"decrypts to no archive", test::TestDecryptor()->Encrypt("plain text"), true, "not a readable archive"},
    };
    for (const Case& c : cases) {
        auto request = Load(test::WriteStoredBundle(folder, "broken", c.stored, {}, c.encrypted));
        ASSERT_TRUE(request->done) << c.what;
        EXPECT_FALSE(request->bundle) << c.what;
        EXPECT_NE(request->error.find("broken.bundle"), std::string::npos) << c.what << ": " << request->error;
        EXPECT_NE(request->error.find(c.expected), std::string::npos) << c.what << ": " << request->error;
    }
    eng::BundleInfo missing = test::WriteStoredBundle(folder, "missing", "x", {}, false);
    // The info now points at a file that was never written, while its other fields stay valid.
    missing.fileName = "nowhere.bundle";
    auto request = Load(missing);
    EXPECT_NE(request->error.find(folder + "/nowhere.bundle"), std::string::npos) << request->error;
}

// A bundle encrypted by the openssl command line, not by the game, comes in.
TEST_F(BundleLoaderTest, ABundleEncryptedWithTheOpensslCommandLineLoads) {
    test::WriteText(folder + "/plain.zip", eng::WriteBundleArchive({{"scenes/Stage_1.json", "{\"objects\": []}"}}));
    ASSERT_EQ(test::RunCommand(test::OpenSslCommand("-e", folder + "/plain.zip", folder + "/sealed.bundle")).code, 0);
    // This call is needed for the info it returns, with the encrypted flag and matching encoding;
    // the file it writes is not the one loaded. The name and hash are then pointed at the openssl
    // output. The hash must be that of sealed.bundle and not of plain.zip, as it covers the bytes
    // as stored.
    eng::BundleInfo info = test::WriteStoredBundle(folder, "probe", "", {"scenes/Stage_1.json"}, true);
    info.fileName = "sealed.bundle";
    info.sha256 = eng::Sha256Hex(eng::ReadFile(folder + "/sealed.bundle"));
    auto request = Load(info);
    ASSERT_TRUE(request->bundle) << request->error;
    EXPECT_EQ(request->bundle->ReadText("scenes/Stage_1.json"), "{\"objects\": []}");
}

TEST_F(BundleLoaderTest, AFailedBundleIsTriedAfreshByTheNextRequest) {
    auto manager = std::make_shared<eng::BundleManager>(std::make_shared<eng::BundleManifest>(),
                                                        std::make_shared<test::FolderLoaderBuilder>(folder));
    eng::BundleInfo info = test::WriteBundle(folder, "late", {{"a.txt", "a"}});
    // Kept so that exactly the same bytes can be put back later; with any others the hash in info
    // would no longer fit.
    const std::string stored = eng::ReadFile(folder + "/late.bundle");
    std::filesystem::remove(folder + "/late.bundle");
    auto first = manager->LoadBundle(info);
    Frames(1);
    ASSERT_TRUE(first->done);
    EXPECT_FALSE(first->bundle);
    test::WriteText(folder + "/late.bundle", stored);
    // The same manager is asked again. If it held on to failed requests as it does to loaded ones,
    // this would return the first request with its error.
    auto second = manager->LoadBundle(info);
    Frames(1);
    EXPECT_TRUE(second->bundle) << second->error;
}

}  // namespace
