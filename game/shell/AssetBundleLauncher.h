#pragma once
// The game's front to its asset bundles: on first use it opens the manifest in "/AssetBundles/"
// under the data folder and prepares the AES decryptor from the settings `bundle_key` and
// `bundle_iv`; then it loads templates by name, loads scenes held back until the caller allows
// their activation, and unloads scenes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/bundles/ManifestSignature.h"
#include "engine/bundles/ResourceService.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Tovric {

class AssetBundleLauncher : public eng::Component {
    ENG_COMPONENT(AssetBundleLauncher)
public:
    using StateCallback = std::function<void(eng::LoadState, eng::SceneLoadingResult&)>;

    AssetBundleLauncher();

    std::string key;
    std::string iv;
    std::shared_ptr<eng::ResourceService> resources;
    static inline eng::Ref<AssetBundleLauncher> mInstance;

    static void createLauncher();
    void StartBundleManager();
    static void LoadAssetByCallback(const std::vector<std::string>& names,
                                    std::function<void(eng::SceneObject*)> loadSuccess,
                                    std::function<void()> loadFailed, std::function<void()> loadFinish);
    // False when the load could not start (logged as "error: ..."); the callbacks never run then.
    static bool LoadSceneByCallback(const std::string& sceneName, std::function<void(float)> progress_callback,
                                    StateCallback on_state_changed_callback, eng::LoadSceneMode loadMode);
    static void UnLoadScene(const std::string& sceneName);
    void UnLoadScene(const std::string& sceneName, std::function<void()> finish);

    // The data folder followed by "/AssetBundles/".
    static std::string BundleFolder();
    // The setting as the AES key or vector it must be: 16 ASCII characters. Throws a message
    // naming the setting and what is wrong (never the value) otherwise.
    static std::string KeySetting(const std::string& name);
    // The key bundle manifests must be signed by (ManifestSignature.h); none when the setting
    // is empty, and then every bundle folder is refused. Throws when it is not a key.
    static constexpr const char* kPublicKeySetting = "bundle_public_key";
    static std::optional<eng::ManifestSignature::PublicKey> PublicKeySetting();
    // The key, vector and public key; the game checks them at start.
    static void CheckSettings();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<eng::ResourceService> CreateResources();
    // The launcher with its resource service, made or completed on first use.
    static eng::ResourceService& Resources();
    eng::Routine WaitForUnload(std::shared_ptr<eng::AsyncOperation> op, std::function<void()> finish);
};

}  // namespace Tovric
