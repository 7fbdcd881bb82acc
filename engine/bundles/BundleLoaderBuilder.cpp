/*
 * Tells web addresses from local folders by their lower-case prefix and joins folder and file
 * name; an empty folder leaves the name unchanged.
 */
#include "engine/bundles/BundleLoaderBuilder.h"

namespace eng {

bool BundleLoaderBuilder::IsRemote(const std::string& location) {
    return location.starts_with("http://") || location.starts_with("https://");
}

std::string BundleLoaderBuilder::Resolve(const std::string& location, const std::string& fileName) {
    if (location.empty()) return fileName;
    return location.back() == '/' ? location + fileName : location + "/" + fileName;
}

}  // namespace eng
