/*
 * Checks the loading of templates and scenes from a folder of encrypted bundles listed in a signed
 * manifest. The fixture writes such a folder with a test key, the tests ask the launcher for
 * something in it and run a few frames, and the callbacks leave their trace in a journal or a list
 * of states. Most failure cases start from a working folder and spoil one thing, so that the
 * logged reason shows which check refused it. The last tests cover the settings that hold the
 * keys, including that an error never repeats their value.
 */
#include "game/shell/AssetBundleLauncher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/base/FileUtil.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/bundles/ManifestSignature.h"
#include "engine/bundles/ServiceRegistry.h"
#include "game/shell/CustomBundleLoaderBuilder.h"
#include "tests/support/BundleFolder.h"
#include "tests/support/CaseName.h"
#include "tests/support/game/GameTest.h"

namespace {

using Tovric::AssetBundleLauncher;

// The smallest prefab and scene texts that will do: a single object each, with a name of its own
// by which the tests recognise what was loaded.
const char* kPanel = R"({"objects": [{"id": 1, "name": "Panel"}]})";
const char* kBadge = R"({"objects": [{"id": 1, "name": "Badge"}]})";
const char* kLevel = R"({"objects": [{"id": 1, "name": "BundledRoot"}]})";

// The members are public because the failure cases prepare the folder through plain functions that
// get the fixture as an argument.
class AssetBundleLauncherTest : public test::GameTest {
public:
    // Ends with a slash: file names are appended to it directly.
    std::string folder;
    // What the callbacks reported, in order. Comparing the whole list also catches a callback that
    // runs twice or one that should not have run.
    std::vector<std::string> journal;

    // The test key must be the accepted one before a manifest is read; otherwise even an intact
    // folder would be refused for its signature.
    void SetUp() override {
        GameTest::SetUp();
        folder = AssetBundleLauncher::BundleFolder();
        test::TrustTestSigningKey();
    }
    // Rewrites a file in place and leaves the manifest's hashes and signature as they were, so any
    // change made through here no longer matches them.
    void ChangeFile(const std::string& name, const std::function<void(std::string&)>& change) {
        std::string bytes = eng::ReadFile(folder + name);
        change(bytes);
        test::WriteText(folder + name, bytes);
    }
    // The game's own key and vector, from the shipped settings.
    std::shared_ptr<eng::AesDecryptor> GameDecryptor() {
        return std::make_shared<eng::AesDecryptor>(128, eng::Settings::GetString("bundle_key", ""),
                                                   eng::Settings::GetString("bundle_iv", ""));
    }
    // Signs the manifest as well: manifest.json.sig appears beside it. Changes to a BundleInfo
    // must therefore be made before this call, changes meant to break the signature after it.
    void WriteFolder(std::vector<eng::BundleInfo> bundles) { test::WriteManifest(folder, std::move(bundles)); }
    // Two encrypted bundles: templates Panel and Badge, and the scene Bundled_1.
    void WriteUsualFolder() {
        // WriteBundle writes the bundle file and returns its description, which goes into the
        // manifest. The bundles are thus complete before the manifest that describes them is
        // written.
        WriteFolder({test::WriteBundle(folder, "ui", {{"prefabs/Panel.json", kPanel}, {"prefabs/Badge.json", kBadge}},
                                       GameDecryptor()),
                     test::WriteBundle(folder, "levels", {{"scenes/Bundled_1.json", kLevel}}, GameDecryptor())});
    }
    // Each copy adds "success" and its name, and the end of the whole request adds "finish" or
    // "failed". Nothing arrives until frames are run, so callers follow this with Frames.
    void Load(const std::vector<std::string>& names) {
        AssetBundleLauncher::LoadAssetByCallback(
            names, [this](eng::SceneObject* o) { journal.push_back("success " + o->Name()); },
            [this] { journal.push_back("failed"); }, [this] { journal.push_back("finish"); });
    }
    // Walks through all objects instead of looking up one by name, so that a second launcher would
    // be noticed.
    std::vector<eng::SceneObject*> Launchers() {
        std::vector<eng::SceneObject*> out;
        for (eng::SceneObject* o : engine->AllObjects())
            if (o->Name() == "AssetBundleLauncher") out.push_back(o);
        return out;
    }
};

TEST_F(AssetBundleLauncherTest, TheFirstLoadMakesOnePersistentLauncherThatLaterLoadsReuse) {
    WriteUsualFolder();
    Load({"Panel"});
    // The launcher is there as soon as the first call returns, before any frame has run.
    ASSERT_EQ(Launchers().size(), 1u);
    eng::SceneObject* launcher = Launchers()[0];
    // Living in the persistent scene, the launcher is not tied to the scene that happened to be
    // active at the first load.
    EXPECT_EQ(launcher->GetScene(), engine->PersistentScene());
    EXPECT_EQ(AssetBundleLauncher::mInstance.Get(), launcher->GetComponent<AssetBundleLauncher>());
    // The launcher's resource service is also the one registered for everybody else; two separate
    // services would each keep their own bundles.
    EXPECT_EQ(eng::ServiceRegistry::Current().Resolve<eng::ResourceService>(),
              AssetBundleLauncher::mInstance->resources);
    Frames(3);
    Load({"Badge"});
    Frames(3);
    EXPECT_EQ(Launchers().size(), 1u);
    EXPECT_EQ(journal, (std::vector<std::string>{"success Panel(Clone)", "finish", "success Badge(Clone)", "finish"}));
}

TEST_F(AssetBundleLauncherTest, TwoTemplatesReportTwiceInOrderThenFinishOnce) {
    WriteUsualFolder();
    // Asked for in the opposite order to the bundle's contents, so the journal shows that reports
    // follow the request and not the bundle.
    Load({"Badge", "Panel"});
    Frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"success Badge(Clone)", "success Panel(Clone)", "finish"}));
    // The copies are live objects of the current scene, not templates.
    eng::SceneObject* badge = engine->Find("Badge(Clone)");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->GetScene(), engine->ActiveScene());
}

// One way for a load to fail: how the folder is prepared, what is asked for and what the log must
// say.
struct FailureCase {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture anything and reach the folder
    // through the fixture they are given.
    void (*prepare)(AssetBundleLauncherTest&);
    std::vector<std::string> names;
    std::string logged;  // "{folder}" stands for the bundle folder
};

class AssetBundleLauncherFailureTest : public AssetBundleLauncherTest,
                                       public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AssetBundleLauncherFailureTest, AFailedLoadIsLoggedAndRunsOnlyLoadFailed) {
    const FailureCase& c = GetParam();
    c.prepare(*this);
    Load(c.names);
    Frames(3);
    // The only entry, even when the first of two templates exists: asking for "Panel" and "Nope"
    // reports no success for Panel and no "finish".
    EXPECT_EQ(journal, std::vector<std::string>{"failed"});
    std::string logged = c.logged;
    // The folder is known only at run time, so the table holds a placeholder, 8 characters long.
    // Only its first occurrence is replaced, so an expected text may contain it once.
    if (const size_t at = logged.find("{folder}"); at != std::string::npos) logged.replace(at, 8, folder);
    EXPECT_TRUE(eng::Log::Contains(logged)) << c.name << ": " << logged;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssetBundleLauncherFailureTest,
    ::testing::Values(FailureCase{"no manifest",
                                  [](AssetBundleLauncherTest&) {},
                                  {"Panel"},
                                  "Load panel Failed : bundle manifest: cannot read '{folder}manifest.json'"},
                      FailureCase{"damaged manifest",
                                  [](AssetBundleLauncherTest& fixture) {
                                      // Signed, so that the reading gets as far as the JSON.
                                      test::WriteText(fixture.folder + "manifest.json", "{");
                                      // Signs exactly the one byte written above. Without a
                                      // matching signature the load would stop there, and the
                                      // message about invalid JSON would never be reached.
                                      test::WriteText(fixture.folder + "manifest.json.sig",
                                                      eng::ManifestSignature::Sign("{", test::SigningKeyPem()));
                                  },
                                  {"Panel"},
                                  "Load panel Failed : bundle manifest '{folder}manifest.json': not valid JSON"},
                      // Signed bundles: only a manifest signed by the key the game holds is read.
                      FailureCase{"unsigned manifest",
                                  [](AssetBundleLauncherTest& fixture) {
                                      fixture.WriteUsualFolder();
                                      // The manifest itself stays intact; only the signature is
                                      // taken away.
                                      std::filesystem::remove(fixture.folder + "manifest.json.sig");
                                  },
                                  {"Panel"},
                                  "bundle manifest '{folder}manifest.json': it is not signed ('manifest.json.sig' is "
                                  "missing)"},
                      FailureCase{"changed manifest",
                                  [](AssetBundleLauncherTest& fixture) {
                                      fixture.WriteUsualFolder();
                                      // One more asset listed: the signature no longer covers it.
                                      fixture.ChangeFile("manifest.json", [](std::string& m) {
                                          // Changes one letter of a path. 18 is the length of
                                          // "prefabs/Panel.json", and the new text is as long, so
                                          // the manifest is still valid JSON and only the
                                          // signature is at odds with it.
                                          m.replace(m.find("prefabs/Panel.json"), 18, "prefabs/Panal.json");
                                      });
                                  },
                                  {"Panel"},
                                  "manifest.json': its signature does not match the setting \"bundle_public_key\""},
                      FailureCase{"manifest signed by another key",
                                  [](AssetBundleLauncherTest& fixture) {
                                      fixture.WriteUsualFolder();
                                      // A proper signature of the right length over the right
                                      // bytes, but made with the second test key, so this case
                                      // gets past the length check and fails on the match.
                                      test::WriteText(
                                          fixture.folder + "manifest.json.sig",
                                          eng::ManifestSignature::Sign(eng::ReadFile(fixture.folder + "manifest.json"),
                                                                       test::SigningKeyPem(1)));
                                  },
                                  {"Panel"},
                                  "manifest.json': its signature does not match"},
                      FailureCase{"signature cut short",
                                  [](AssetBundleLauncherTest& fixture) {
                                      fixture.WriteUsualFolder();
                                      // One byte less than the 64 a signature has. The length is
                                      // checked by itself, which gives a clearer message than a
                                      // failed match.
                                      fixture.ChangeFile("manifest.json.sig", [](std::string& sig) { sig.resize(63); });
                                  },
                                  {"Panel"},
                                  "manifest.json': its signature must be 64 bytes, is 63"},
                      FailureCase{"no public key set",
                                  [](AssetBundleLauncherTest& fixture) {
                                      fixture.WriteUsualFolder();
                                      // Takes back the key that SetUp installed. An empty key does
                                      // not switch the check off: it refuses all bundles.
                                      eng::Settings::Set("bundle_public_key", "");
                                  },
                                  {"Panel"},
                                  "bundles are refused: the setting \"bundle_public_key\" is empty"},
                      FailureCase{"one byte of a bundle changed",
                                  [](AssetBundleLauncherTest& fixture) {
                                      fixture.WriteUsualFolder();
                                      // Flips a single bit in the middle of the file. The size
                                      // stays the same and the manifest is still properly signed,
                                      // so only the hash can tell.
                                      fixture.ChangeFile("ui.bundle", [](std::string& b) { b[b.size() / 2] ^= 1; });
                                  },
                                  {"Panel"},
                                  "bundle 'ui' ({folder}ui.bundle) is refused: its SHA-256"},
                      FailureCase{"unknown template",
                                  [](AssetBundleLauncherTest& fixture) { fixture.WriteUsualFolder(); },
                                  {"Panel", "Nope"},
                                  "Load panel Failed : template 'Nope' is in no bundle"},
                      FailureCase{"damaged bundle",
                                  [](AssetBundleLauncherTest& fixture) {
                                      fixture.WriteUsualFolder();
                                      // Replaces the whole content. The hash is compared before
                                      // anything is decrypted or parsed, so the message is the
                                      // same as for a single changed bit.
                                      test::WriteText(fixture.folder + "ui.bundle", "damaged");
                                  },
                                  {"Panel"},
                                  "Load panel Failed : bundle 'ui' ({folder}ui.bundle) is refused: its SHA-256"}),
    test::ByName);

TEST_F(AssetBundleLauncherTest, AnEncryptionLabelDifferingOnlyInLetterCaseIsRefused) {
    eng::BundleInfo ui = test::WriteBundle(folder, "ui", {{"prefabs/Panel.json", kPanel}}, GameDecryptor());
    // The label is changed before the manifest is signed, so signature and hash both hold and the
    // label is what stops the load.
    ui.encoding = "aes128_cbc_pkcs7";
    WriteFolder({ui});
    Load({"Panel"});
    Frames(3);
    EXPECT_EQ(journal, std::vector<std::string>{"failed"});
    EXPECT_TRUE(eng::Log::Contains("Load panel Failed : Not support the encryption algorithm 'aes128_cbc_pkcs7'."));

    // The builder says the same for an encrypted bundle when it has no decryptor at all.
    Tovric::CustomBundleLoaderBuilder plainOnly(folder, false);
    // An empty manifest is enough, because the refusal comes from Create itself, before anything
    // is looked up or read.
    eng::BundleManager manager(std::make_shared<eng::BundleManifest>(), nullptr);
    // Back to the accepted spelling, so that this time the missing decryptor is the only reason to
    // refuse.
    ui.encoding = "AES128_CBC_PKCS7";
    try {
        plainOnly.Create(manager, ui);
        FAIL() << "an encrypted bundle was accepted without a decryptor";
    } catch (const eng::NotSupportedError& e) {
        EXPECT_STREQ(e.what(), "Not support the encryption algorithm 'AES128_CBC_PKCS7'.");
    }
}

TEST_F(AssetBundleLauncherTest, ASceneStaysInactiveUntilTheCallerAllowsActivation) {
    WriteUsualFolder();
    std::vector<eng::LoadState> states;
    // Kept from the callback to be used several frames later. The load is waiting for permission
    // all that time, so the result still exists.
    eng::SceneLoadingResult* held = nullptr;
    float lastProgress = -1;
    AssetBundleLauncher::LoadSceneByCallback(
        "Bundled_1", [&](float p) { lastProgress = p; },
        [&](eng::LoadState s, eng::SceneLoadingResult& r) {
            states.push_back(s);
            // Only remembers the result and grants nothing. Allowing activation here would let the
            // scene in before the test could look at the waiting state.
            if (s == eng::LoadState::SceneActivationReady) held = &r;
        },
        eng::LoadSceneMode::Additive);
    // More frames than the load needs: it must stop by itself at the waiting state however long it
    // is left there.
    Frames(10);
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(held->AllowSceneActivation());
    EXPECT_EQ(engine->Find("BundledRoot"), nullptr);
    EXPECT_EQ(eng::SceneManager::GetSceneByName("Bundled_1"), nullptr);
    // Progress stays at 0.9 while the scene waits; the last tenth belongs to the activation.
    EXPECT_FLOAT_EQ(lastProgress, 0.9f);

    // One permission is enough. The load then finishes by itself, and each state has been reported
    // exactly once.
    held->SetAllowSceneActivation(true);
    Frames(3);
    EXPECT_EQ(states, (std::vector<eng::LoadState>{eng::LoadState::AssetBundleLoaded,
                                                   eng::LoadState::SceneActivationReady, eng::LoadState::Completed}));
    EXPECT_NE(engine->Find("BundledRoot"), nullptr);
    EXPECT_NE(eng::SceneManager::GetSceneByName("Bundled_1"), nullptr);
    EXPECT_FLOAT_EQ(lastProgress, 1.0f);

    bool finished = false;
    // Unloading also reports through a callback, and by then the scene can no longer be found by
    // name.
    AssetBundleLauncher::mInstance->UnLoadScene("Bundled_1", [&] { finished = true; });
    Frames(2);
    EXPECT_TRUE(finished);
    EXPECT_EQ(eng::SceneManager::GetSceneByName("Bundled_1"), nullptr);
}

TEST_F(AssetBundleLauncherTest, ASceneLoadThatCannotStartIsLoggedAndReportsNothing) {
    int calls = 0;
    // No folder was written, so there is no manifest. Unlike a template load, which runs its
    // failure callback, a scene load tells the caller by returning false and calls neither
    // callback.
    const bool started = AssetBundleLauncher::LoadSceneByCallback(
        "Bundled_1", [&](float) { ++calls; }, [&](eng::LoadState, eng::SceneLoadingResult&) { ++calls; },
        eng::LoadSceneMode::Additive);
    Frames(3);
    EXPECT_FALSE(started);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(eng::Log::Contains("error: bundle manifest: cannot read '" + folder + "manifest.json'"));
}

TEST_F(AssetBundleLauncherTest, KeyAndVectorMustBeSixteenAsciiCharacters) {
    // The shipped settings must pass; otherwise the refusals below would prove nothing.
    EXPECT_NO_THROW(AssetBundleLauncher::CheckSettings());
    // In turn: too short, 17 characters, 16 bytes of which the last two form one non-ASCII letter,
    // and a number instead of text. The third has the right length in bytes, so counting alone
    // would let it through.
    for (const nlohmann::json& bad : {nlohmann::json("short"), nlohmann::json("Wn3bTy6hJe1uQo8G!"),
                                      nlohmann::json("Wn3bTy6hJe1uQo\xc3\xa9"), nlohmann::json(12)}) {
        eng::Settings::Set("bundle_iv", bad);
        try {
            AssetBundleLauncher::CheckSettings();
            ADD_FAILURE() << "accepted " << bad.dump();
        } catch (const std::exception& e) {
            // The message has to name the setting, since the value that would identify it is
            // withheld.
            EXPECT_NE(std::string(e.what()).find("'bundle_iv'"), std::string::npos) << e.what();
            // What is wrong, never the value: a key in a log is a key given away.
            if (bad.is_string()) {
                EXPECT_EQ(std::string(e.what()).find(bad.get<std::string>()), std::string::npos) << e.what();
            }
        }
    }
    // The first value has 14 + 3 = 17 bytes. The second has 14 ASCII characters followed by a
    // two-byte letter, so its length is right and the first bad byte, counted from 1, is 15.
    const std::pair<const char*, const char*> said[] = {
        {"Wn3bTy6hJe1uQo8GX", "must be 16 ASCII characters (AES-128): it has 17 bytes"},
        {"Wn3bTy6hJe1uQo\xc3\xa9", "byte 15 is not a printable ASCII character"},
    };
    for (const auto& [bad, what] : said) {
        eng::Settings::Set("bundle_key", bad);
        try {
            AssetBundleLauncher::KeySetting("bundle_key");
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(what), std::string::npos) << e.what();
            // Both values begin with these 14 characters, so this also catches a message that
            // quotes only part of the key.
            EXPECT_EQ(std::string(e.what()).find("Wn3bTy6hJe1uQo"), std::string::npos) << e.what();
        }
    }
}

TEST_F(AssetBundleLauncherTest, TheBundlePublicKeyIsEmptyOr64HexDigitsAndNeverEchoed) {
    EXPECT_NO_THROW(AssetBundleLauncher::CheckSettings());
    const std::string good = test::SigningPublicKeyHex();
    // All derived from a good key of 64 digits: one digit dropped, one added, then position 10
    // replaced, which is character 11 when counted from 1. The last keeps 62 digits and adds a
    // two-byte letter, so it is 64 bytes long and fails at character 63, not on its length.
    const std::pair<std::string, const char*> cases[] = {
        {good.substr(1), "it has 63 characters"},
        {good + "0", "it has 65 characters"},
        {good.substr(0, 10) + "g" + good.substr(11), "character 11 is not a hex digit"},
        {good.substr(0, 62) + "\xc3\xa9", "character 63 is not a hex digit"},
    };
    for (const auto& [bad, what] : cases) {
        eng::Settings::Set("bundle_public_key", bad);
        try {
            AssetBundleLauncher::CheckSettings();
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(what), std::string::npos) << e.what();
            // Looks for the first ten digits only, so a message that shows a shortened key fails
            // too.
            EXPECT_EQ(std::string(e.what()).find(good.substr(0, 10)), std::string::npos) << e.what();
        }
    }
    eng::Settings::Set("bundle_public_key", "");
    EXPECT_NO_THROW(AssetBundleLauncher::CheckSettings()) << "no key: no bundle is trusted, the game plays";
}

}  // namespace
