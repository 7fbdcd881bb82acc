#pragma once
// One bundle as the manifest lists it.
#include <string>
#include <vector>

namespace eng {

struct BundleInfo {
    std::string name;
    // Relative to the bundle folder (or the base address of a remote folder).
    std::string fileName;
    // "" for the plain bundle, "hd" and the like for alternatives of the same content.
    std::string variant;
    bool encrypted = false;
    // The algorithm label the file was encrypted with, e.g. "AES128_CBC_PKCS7"; empty when plain.
    std::string encoding;
    // Lower-case hex SHA-256 of the file as stored (encrypted bytes when encrypted).
    std::string sha256;
    // Archive entry paths, laid out as under assets/ ("scenes/Stage_1.json", "prefabs/Tree.json").
    std::vector<std::string> assets;

    // "name" or "name.variant", for messages.
    std::string Label() const { return variant.empty() ? name : name + "." + variant; }
};

}  // namespace eng
