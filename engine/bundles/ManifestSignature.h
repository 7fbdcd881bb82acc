#pragma once
// Where a bundle folder comes from: its manifest is signed with Ed25519, and the game trusts it
// only when the signature matches the public key it holds (the setting "bundle_public_key").
// The manifest lists every bundle's SHA-256, so a valid signature vouches for each bundle; a
// manifest that is unsigned, altered or signed by another key is refused before any bundle in
// the folder is opened. The private key never ships: bundlegen signs with it (--sign-key).
//
// The signature is the 64 raw bytes Ed25519 gives for the manifest file's exact bytes, kept
// beside it as "manifest.json.sig", as `openssl pkeyutl -sign -rawin` writes it.
#include <array>
#include <cstdint>
#include <string>

namespace eng {

class ManifestSignature {
public:
    static constexpr const char* kFileName = "manifest.json.sig";
    static constexpr size_t kPublicKeyBytes = 32;
    static constexpr size_t kSignatureBytes = 64;
    using PublicKey = std::array<uint8_t, kPublicKeyBytes>;

    // The key written as 64 hex digits. Throws std::invalid_argument saying what is wrong
    // (its length, the place of a character that is not a hex digit) without repeating the
    // text, so that a mistyped key is never printed whole.
    static PublicKey ParsePublicKey(const std::string& hex, const std::string& settingName);
    static std::string Hex(const PublicKey& key);

    // Throws BundleError naming `source` when `signature` is not a valid Ed25519 signature of
    // `manifest` by `key`.
    static void Verify(const std::string& manifest, const std::string& signature, const PublicKey& key,
                       const std::string& source);

    // Signs `manifest` with the Ed25519 private key in PEM form; throws std::runtime_error when
    // `pem` holds no such key.
    static std::string Sign(const std::string& manifest, const std::string& pem);
    // The public half of the Ed25519 private key in `pem`.
    static PublicKey PublicKeyOf(const std::string& pem);
};

}  // namespace eng
