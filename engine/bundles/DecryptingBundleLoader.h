#pragma once
// Reads an encrypted bundle file from a local path and decrypts it whole before opening it.
#include <memory>

#include "engine/bundles/BundleLoader.h"
#include "engine/bundles/Decryptor.h"

namespace eng {

class DecryptingBundleLoader : public LocalBundleLoader {
public:
    DecryptingBundleLoader(BundleInfo info, std::string address, std::shared_ptr<const Decryptor> decryptor);

protected:
    std::string Decode(std::string stored) override;

private:
    std::shared_ptr<const Decryptor> mDecryptor;
};

}  // namespace eng
