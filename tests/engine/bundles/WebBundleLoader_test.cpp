/*
 * Downloads bundles over HTTP from a server inside the test, with or without the cache folder on
 * disk. The builder makes a loader for each bundle from a base address and the file name, and a
 * helper steps frames until the request ends. The server counts its requests, which tells a
 * download from a cache hit. The hash in the BundleInfo decides whether bytes are accepted, both
 * from the network and from the cache. The time and size limits come from Settings and are set
 * before the request they apply to.
 */
#include "engine/bundles/WebBundleLoader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/FileUtil.h"
#include "engine/base/Settings.h"
#include "engine/bundles/BundleManager.h"
#include "tests/support/BundleFolder.h"
#include "tests/support/FramesUntil.h"
#include "tests/support/LoopbackServer.h"

namespace fs = std::filesystem;

namespace {

// Every bundle from one web folder, through the cache when asked.
class WebLoaderBuilder : public eng::BundleLoaderBuilder {
public:
    WebLoaderBuilder(std::string url, bool useCache) : BundleLoaderBuilder(std::move(url)), mUseCache(useCache) {}
    // The manager is not needed here. The address is the base joined with the file name: "/b" and
    // "levels.bundle" are requested as /b/levels.bundle.
    std::unique_ptr<eng::BundleLoader> Create(eng::BundleManager&, const eng::BundleInfo& info) override {
        return std::make_unique<eng::WebBundleLoader>(info, Resolve(BaseLocation(), info.fileName), mUseCache);
    }

private:
    bool mUseCache;
};

class WebBundleLoaderTest : public test::EngineTest {
protected:
    test::LoopbackServer server;
    // The exact bytes the server sends. SetUp takes the hash from them, so a reply that differs by
    // one byte no longer fits info.
    std::string stored = eng::WriteBundleArchive({{"scenes/Stage_1.json", "{\"objects\": []}"}});
    eng::BundleInfo info;

    void SetUp() override {
        EngineTest::SetUp();
        info.name = "levels";
        info.fileName = "levels.bundle";
        info.sha256 = eng::Sha256Hex(stored);
        info.assets = {"scenes/Stage_1.json"};
        server.SetReply(200, stored);
    }
    // A fresh manager each time, as after a restart of the game.
    std::shared_ptr<eng::BundleRequest> Fetch(bool useCache, const std::string& base = "") {
        // The manager is gone when this returns, but the caller shares ownership of the request
        // and can still read its bundle or error. An empty base stands for the test server.
        eng::BundleManager manager(
            std::make_shared<eng::BundleManifest>(),
            std::make_shared<WebLoaderBuilder>(base.empty() ? server.Url("/b") : base, useCache));
        auto request = manager.LoadBundle(info);
        // A download takes real time and no fixed number of frames, so this waits for the
        // condition.
        EXPECT_TRUE(test::FramesUntil(*engine, [&] { return request->done; }));
        return request;
    }
    std::string CacheFile() { return eng::WebBundleLoader::CacheFolder() + "/levels.bundle"; }
};

TEST_F(WebBundleLoaderTest, ABundleIsFetchedCachedAndThenTakenFromTheCache) {
    auto first = Fetch(true);
    ASSERT_TRUE(first->bundle) << first->error;
    EXPECT_EQ(first->bundle->ReadText("scenes/Stage_1.json"), "{\"objects\": []}");
    const auto got = server.Requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "GET");
    EXPECT_EQ(got[0].path, "/b/levels.bundle");
    EXPECT_EQ(eng::ReadFile(CacheFile()), stored);

    // Asking the server now would fail the load, so a bundle that still comes in can only be from
    // the cache. The unchanged count confirms it.
    server.SetReply(500, "down");
    auto second = Fetch(true);
    EXPECT_TRUE(second->bundle) << second->error;
    EXPECT_EQ(server.Count(), 1u);

    // Without the cache the server is asked every time.
    server.SetReply(200, stored);
    // The cached file is still there and still fits, but it must not be used when the cache is
    // off.
    EXPECT_TRUE(Fetch(false)->bundle);
    EXPECT_EQ(server.Count(), 2u);
}

TEST_F(WebBundleLoaderTest, ACachedCopyTheManifestNoLongerMatchesIsFetchedAgain) {
    // A cached copy whose hash does not fit counts as absent, not as an error: the bundle is
    // downloaded and the old file overwritten.
    test::WriteText(CacheFile(), "an older bundle");
    auto request = Fetch(true);
    ASSERT_TRUE(request->bundle) << request->error;
    EXPECT_EQ(server.Count(), 1u);
    EXPECT_EQ(eng::ReadFile(CacheFile()), stored);
}

TEST_F(WebBundleLoaderTest, FailedDownloadsAreRefusedNamingTheAddressAndNothingIsCached) {
    struct Case {
        const char* what;
        int status;
        std::string reply;
        std::string expected;
    };
    // The first reply is refused for its status. The second comes with status 200 and one byte too
    // many, so only the hash can refuse it.
    const std::vector<Case> cases = {
        {"missing", 404, "not found", "HTTP status 404"},
        {"wrong hash", 200, stored + "x", "is refused: its SHA-256"},
    };
    for (const Case& c : cases) {
        server.SetReply(c.status, c.reply);
        auto request = Fetch(true);
        EXPECT_FALSE(request->bundle) << c.what;
        EXPECT_NE(request->error.find(server.Url("/b/levels.bundle")), std::string::npos) << request->error;
        EXPECT_NE(request->error.find(c.expected), std::string::npos) << c.what << ": " << request->error;
        // A download may reach the cache only after its status and hash have passed. The cases
        // share one cache file, so neither may leave one behind.
        EXPECT_FALSE(fs::exists(CacheFile())) << c.what;
    }
}

TEST_F(WebBundleLoaderTest, AServerThatNeverAnswersTimesOutWhileFramesGoOn) {
    // Short enough to keep the test quick, but it must stay longer than the 30 frames below take.
    eng::Settings::Set("bundle_download_timeout_seconds", 0.3);
    server.Hold();
    // Built here and not through Fetch, which would return only once the request had ended. The
    // manager must live while the frames run.
    eng::BundleManager manager(std::make_shared<eng::BundleManifest>(),
                               std::make_shared<WebLoaderBuilder>(server.Url("/b"), true));
    auto request = manager.LoadBundle(info);
    // Waits until the request has reached the server; otherwise the 30 frames could pass before
    // the network was in use.
    ASSERT_TRUE(test::FramesUntil(*engine, [&] { return server.Count() == 1; }));
    // The server holds the request. Had a frame waited on the network it would have waited out
    // the time-out, and the request would have ended by now.
    Frames(30);
    EXPECT_FALSE(request->done);
    ASSERT_TRUE(test::FramesUntil(*engine, [&] { return request->done; }));
    // Released only after the request has ended, so a late reply cannot be what ended it.
    server.Release();
    EXPECT_FALSE(request->bundle);
    EXPECT_NE(request->error.find("could not be downloaded"), std::string::npos) << request->error;
    // The missing first letter lets this match both "Timed out" and "timed out".
    EXPECT_NE(request->error.find("imed out"), std::string::npos) << request->error;
}

TEST_F(WebBundleLoaderTest, DownloadsAreBoundedInSizeAndOnlyHttpIsFollowed) {
    // One byte less than the bundle, the smallest amount by which it can be too large.
    eng::Settings::Set("bundle_download_max_bytes", int(stored.size() - 1));
    auto big = Fetch(true);
    EXPECT_FALSE(big->bundle);
    EXPECT_NE(big->error.find("larger than"), std::string::npos) << big->error;

    // 1 << 20 is 1048576 bytes, far above this bundle, so size cannot be the reason for the next
    // refusal.
    eng::Settings::Set("bundle_download_max_bytes", 1 << 20);
    const std::string folder = test::MakeTempDir("file-url");
    // The file exists, has the right hash and is asked for with the cache off, which leaves only
    // the kind of address to refuse.
    test::WriteText(folder + "/levels.bundle", stored);
    auto local = Fetch(false, "file://" + folder);
    EXPECT_FALSE(local->bundle) << "a file:// address was followed";
    EXPECT_NE(local->error.find("only http:// and https:// URLs are allowed"), std::string::npos) << local->error;
}

}  // namespace
