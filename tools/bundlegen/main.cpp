// bundlegen: builds an asset bundle from asset files and lists it in the folder's manifest.
//   bundlegen --out DATA/AssetBundles --name levels --encrypt scenes/Stage_1.json
// The templates the files reference go in too (--no-templates leaves them to the shipped game).
// Encryption uses the settings bundle_key and bundle_iv, as the game does. --sign-key KEY.pem
// signs the manifest with an Ed25519 private key (openssl genpkey -algorithm ed25519): the game
// plays only from a folder whose manifest is signed by the key its setting bundle_public_key
// names.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "engine/base/Assets.h"
#include "engine/base/FileUtil.h"
#include "engine/base/Settings.h"
#include "engine/bundles/AesDecryptor.h"
#include "engine/bundles/BundleArchive.h"
#include "engine/bundles/BundleManifest.h"
#include "engine/bundles/ManifestSignature.h"
#include "engine/bundles/Sha256.h"
#include "game/shell/AssetBundleLauncher.h"
#include "tools/bundlegen/BundleContent.h"

namespace {

struct Options {
    std::string out;
    std::string name;
    std::string variant;
    bool encrypt = false;
    bool withTemplates = true;
    std::string assetsDir;
    std::string settingsFile;
    std::string signKeyFile;
    std::vector<std::string> paths;
    std::string executablePath;
};

// The manifest already in the folder (other bundles stay listed), else an empty one.
eng::BundleManifest ExistingManifest(const std::string& path) {
    if (!std::filesystem::exists(path)) return {};
    return eng::BundleManifest::Load(path);
}

int Run(const Options& o) {
    eng::Assets::SetRoot(o.assetsDir.empty() ? eng::Assets::Locate(o.executablePath) : o.assetsDir);
    eng::Settings::Load(eng::Assets::Path("settings.json"), o.settingsFile);

    const auto content = bundlegen::CollectContent(o.paths, o.withTemplates);
    std::string stored = eng::WriteBundleArchive(content);
    eng::BundleInfo info;
    info.name = o.name;
    info.variant = o.variant;
    info.fileName = o.variant.empty() ? o.name + ".bundle" : o.name + "." + o.variant + ".bundle";
    if (o.encrypt) {
        const eng::AesDecryptor aes(128, Tovric::AssetBundleLauncher::KeySetting("bundle_key"),
                                    Tovric::AssetBundleLauncher::KeySetting("bundle_iv"));
        stored = aes.Encrypt(stored);
        info.encrypted = true;
        info.encoding = aes.AlgorithmName();
    }
    info.sha256 = eng::Sha256Hex(stored);
    for (const auto& entry : content) info.assets.push_back(entry.first);

    const std::string manifestPath = o.out + "/" + eng::BundleManifest::kFileName;
    std::vector<eng::BundleInfo> bundles;
    const eng::BundleManifest existing = ExistingManifest(manifestPath);
    for (const eng::BundleInfo& b : existing.Bundles())
        if (b.Label() != info.Label()) bundles.push_back(b);
    bundles.push_back(info);
    const std::string manifest = eng::BundleManifest(bundles).ToJson().dump(2) + "\n";
    // Signed before anything is written, so a bad key leaves the folder as it was.
    std::string signature;
    if (!o.signKeyFile.empty()) {
        try {
            signature = eng::ManifestSignature::Sign(manifest, eng::ReadFile(o.signKeyFile));
        } catch (const std::exception& e) {
            throw std::runtime_error("--sign-key '" + o.signKeyFile + "': " + e.what());
        }
    }
    const std::string signaturePath = manifestPath + ".sig";
    std::filesystem::create_directories(o.out);
    eng::WriteFileAtomic(o.out + "/" + info.fileName, stored);
    eng::WriteFileAtomic(manifestPath, manifest);
    if (!signature.empty()) {
        eng::WriteFileAtomic(signaturePath, signature);
        std::printf(
            "bundlegen: %s signed, public key %s\n", manifestPath.c_str(),
            eng::ManifestSignature::Hex(eng::ManifestSignature::PublicKeyOf(eng::ReadFile(o.signKeyFile))).c_str());
    } else {
        // A signature of the manifest as it was would only be refused as not matching.
        std::filesystem::remove(signaturePath);
        std::printf("bundlegen: %s is not signed (--sign-key): the game refuses it\n", manifestPath.c_str());
    }
    std::printf("bundlegen: %s/%s: %zu entries, %zu bytes, %s, sha256 %s\n", o.out.c_str(), info.fileName.c_str(),
                content.size(), stored.size(), o.encrypt ? info.encoding.c_str() : "plain", info.sha256.c_str());
    for (const auto& entry : content) std::printf("  %s\n", entry.first.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"bundlegen: builds an asset bundle and lists it in the manifest"};
    Options o;
    o.executablePath = argv[0];
    cli.add_option("--out", o.out, "bundle folder (the game reads DATA/AssetBundles)")->required();
    cli.add_option("--name", o.name, "bundle name")->required();
    cli.add_option("--variant", o.variant, "variant of the bundle (\"\" or e.g. hd)");
    cli.add_flag("--encrypt", o.encrypt, "encrypt with AES-128-CBC and the settings bundle_key and bundle_iv");
    cli.add_flag("--templates,!--no-templates", o.withTemplates,
                 "take in the templates the files reference (default; --no-templates leaves them out)");
    cli.add_option("--assets", o.assetsDir, "assets folder (found from the working folder by default)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--settings", o.settingsFile, "settings file whose keys replace the shipped ones")
        ->check(CLI::ExistingFile);
    cli.add_option("--sign-key", o.signKeyFile, "sign the manifest with this Ed25519 private key (PEM)")
        ->check(CLI::ExistingFile);
    cli.add_option("paths", o.paths, "asset files relative to assets/, e.g. scenes/Stage_1.json")->required();
    CLI11_PARSE(cli, argc, argv);
    try {
        return Run(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bundlegen: %s\n", e.what());
        return 1;
    }
}
