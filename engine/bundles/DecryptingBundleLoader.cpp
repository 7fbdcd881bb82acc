/*
 * Puts a decryption step into the local loader by overriding Decode, which hands the stored bytes
 * to the shared decryptor.
 */
#include "engine/bundles/DecryptingBundleLoader.h"

#include "engine/bundles/BundleError.h"

namespace eng {

DecryptingBundleLoader::DecryptingBundleLoader(BundleInfo info, std::string address,
                                               std::shared_ptr<const Decryptor> decryptor)
    : LocalBundleLoader(std::move(info), std::move(address)), mDecryptor(std::move(decryptor)) {
    // Checked at construction because Decode uses the pointer without a test.
    if (!mDecryptor) throw BundleError(Where() + " is encrypted, and no decryptor was given");
}

std::string DecryptingBundleLoader::Decode(std::string stored) {
    return mDecryptor->Decrypt(stored);
}

}  // namespace eng
