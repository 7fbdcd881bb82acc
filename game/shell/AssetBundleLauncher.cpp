/*
 * Sets up the bundle service on demand and runs asset and scene loads through it. The static load
 * calls go through Resources(), which creates a persistent launcher when mInstance is empty and
 * builds the service when `resources` is null. CreateResources reads the public key first, then
 * the signed manifest, and joins parser, decryptor, loader builder and manager into one service.
 * Load errors are caught in the two load calls and turned into a log line plus a failure callback
 * or a false result.
 */
#include "game/shell/AssetBundleLauncher.h"

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/bundles/AesDecryptor.h"
#include "engine/bundles/BundleError.h"
#include "engine/bundles/ServiceRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "game/shell/CustomBundleLoaderBuilder.h"

namespace Tovric {

namespace {
// Counted in bits: the decryptor gets 128 as it stands, while KeySetting divides by 8 to require
// 16 bytes.
constexpr int kKeySize = 128;
}

// Reads both settings without validating them, so a missing one becomes an empty string here;
// CheckSettings is where it raises an error.
AssetBundleLauncher::AssetBundleLauncher()
    : key(eng::Settings::GetString("bundle_key", "")), iv(eng::Settings::GetString("bundle_iv", "")) {}

void AssetBundleLauncher::Awake() {
    mInstance = this;
}

void AssetBundleLauncher::OnDestroy() {
    // The comparison matters when a newer launcher has taken over mInstance: destroying the older
    // one must not clear the newer one's reference.
    if (mInstance.Get() == this) mInstance = nullptr;
}

std::string AssetBundleLauncher::BundleFolder() {
    return eng::Application::PersistentDataPath() + "/AssetBundles/";
}

std::string AssetBundleLauncher::KeySetting(const std::string& name) {
    // Tells a missing setting from an empty one, which passes here and is then reported as having
    // 0 bytes.
    if (!eng::Settings::Has(name)) throw std::runtime_error("setting '" + name + "' is missing");
    std::string value = eng::Settings::GetString(name, "");
    // What is wrong, never the value itself: a key printed in a log or on a screen is a key
    // given away.
    const std::string what = "setting '" + name + "' must be 16 ASCII characters (AES-128)";
    if (value.size() != kKeySize / 8)
        throw std::runtime_error(what + ": it has " + std::to_string(value.size()) + " bytes");
    for (size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        // Accepts 0x20 to 0x7e, so a space passes while a tab (0x09) does not. The position in the
        // message counts from 1.
        if (c < 0x20 || c >= 0x7f)
            throw std::runtime_error(what + ": byte " + std::to_string(i + 1) + " is not a printable ASCII character");
    }
    return value;
}

std::optional<eng::ManifestSignature::PublicKey> AssetBundleLauncher::PublicKeySetting() {
    const std::string hex = eng::Settings::GetString(kPublicKeySetting, "");
    if (hex.empty()) return std::nullopt;
    try {
        return eng::ManifestSignature::ParsePublicKey(hex, kPublicKeySetting);
    } catch (const std::invalid_argument& e) {
        // Rethrown as runtime_error so that a malformed public key reaches callers as the same
        // exception type as a bad key or vector.
        throw std::runtime_error(e.what());
    }
}

// The returned values are dropped because only the exceptions matter; the first bad setting ends
// the check.
void AssetBundleLauncher::CheckSettings() {
    KeySetting("bundle_key");
    KeySetting("bundle_iv");
    PublicKeySetting();
}

void AssetBundleLauncher::createLauncher() {
    eng::SceneObject* object = eng::CreateObject("AssetBundleLauncher");
    object->MarkPersistent();
    // Resources() dereferences mInstance right after this returns, so Awake must have run by then.
    // If StartBundleManager throws, the launcher object remains with null `resources`, and the
    // next call retries on it instead of creating another.
    object->AddComponent<AssetBundleLauncher>()->StartBundleManager();
}

void AssetBundleLauncher::StartBundleManager() {
    // CreateResources may throw; `resources` is then left null and nothing is registered, which is
    // the state Resources() recognises as unfinished.
    resources = CreateResources();
    eng::ServiceRegistry::Current().Register<eng::ResourceService>(resources);
}

std::shared_ptr<eng::ResourceService> AssetBundleLauncher::CreateResources() {
    const std::string folder = BundleFolder();
    // Only a folder whose manifest is signed by the key the game holds is played from; without
    // a key no folder is.
    const auto publicKey = PublicKeySetting();
    if (!publicKey)
        throw eng::BundleError("bundles are refused: the setting \"" + std::string(kPublicKeySetting) +
                               "\" is empty, so no bundle manifest can be trusted");
    auto manifest = std::make_shared<eng::BundleManifest>(
        eng::BundleManifest::LoadSigned(folder + eng::BundleManifest::kFileName, *publicKey));
    // Parser and manager are both handed this same manifest object, so the variants are set before
    // either is built.
    manifest->SetActiveVariants({"", "hd"});
    auto parser = std::make_shared<eng::BundlePathParser>(manifest);
    auto decryptor = std::make_shared<eng::AesDecryptor>(kKeySize, key, iv);
    auto builder = std::make_shared<CustomBundleLoaderBuilder>(folder, false, decryptor);
    auto manager = std::make_shared<eng::BundleManager>(manifest, builder);
    return std::make_shared<eng::ResourceService>(parser, manager);
}

eng::ResourceService& AssetBundleLauncher::Resources() {
    if (!mInstance.Get()) createLauncher();
    AssetBundleLauncher& launcher = *mInstance.Get();
    // A manifest that could not be opened last time (not there yet, damaged) is tried again.
    if (!launcher.resources) launcher.StartBundleManager();
    return *launcher.resources;
}

void AssetBundleLauncher::LoadAssetByCallback(const std::vector<std::string>& names,
                                              std::function<void(eng::SceneObject*)> loadSuccess,
                                              std::function<void()> loadFailed, std::function<void()> loadFinish) {
    // Shared by both ways of failing: an exception while starting the load, and an error or
    // exception once the result arrives.
    auto fail = [loadFailed = std::move(loadFailed)](const std::string& error) {
        eng::Log::Error("Load panel Failed : " + error);
        if (loadFailed) loadFailed();
    };
    try {
        auto result = Resources().LoadTemplatesAsync(names);
        result->OnCallback([fail, loadSuccess = std::move(loadSuccess),
                            loadFinish = std::move(loadFinish)](eng::TemplatesLoadingResult& r) {
            // A failed load ends here, so loadFinish does not run after it.
            if (!r.Error().empty()) return fail(r.Error());
            try {
                // Each loaded template is copied and the copy handed over at once. If the third of
                // five throws, the first two copies stay with the caller, loadFailed runs and
                // loadFinish does not.
                for (eng::SceneObject* prefab : r.Objects()) {
                    eng::SceneObject* copy = eng::Instantiate(prefab);
                    if (loadSuccess) loadSuccess(copy);
                }
                if (loadFinish) loadFinish();
            } catch (const std::exception& e) {
                fail(e.what());
            }
        });
    } catch (const std::exception& e) {
        fail(e.what());
    }
}

bool AssetBundleLauncher::LoadSceneByCallback(const std::string& sceneName,
                                              std::function<void(float)> progress_callback,
                                              StateCallback on_state_changed_callback, eng::LoadSceneMode loadMode) {
    try {
        auto result = Resources().LoadSceneAsync(sceneName, loadMode);
        // The scene waits for the caller's permission. The result object is not returned, so the
        // caller can reach it only through the state callback's second argument and has to allow
        // activation from there.
        result->SetAllowSceneActivation(false);
        if (progress_callback) result->OnProgressCallback(std::move(progress_callback));
        if (on_state_changed_callback) result->OnStateChangedCallback(std::move(on_state_changed_callback));
        return true;
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("error: ") + e.what());
        return false;
    }
}

void AssetBundleLauncher::UnLoadScene(const std::string& sceneName) {
    eng::SceneManager::UnloadSceneAsync(sceneName);
}

void AssetBundleLauncher::UnLoadScene(const std::string& sceneName, std::function<void()> finish) {
    // The wait runs as a routine of this component, which is why this overload needs an instance
    // and the one without a callback does not.
    StartRoutine(WaitForUnload(eng::SceneManager::UnloadSceneAsync(sceneName), std::move(finish)));
}

eng::Routine AssetBundleLauncher::WaitForUnload(std::shared_ptr<eng::AsyncOperation> op, std::function<void()> finish) {
    while (!op->isDone()) co_await eng::NextFrame{};
    if (finish) finish();
}

}  // namespace Tovric
