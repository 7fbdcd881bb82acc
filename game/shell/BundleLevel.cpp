/*
 * Hands out each stored name once: std::exchange returns it and leaves nullopt behind.
 */
#include "game/shell/BundleLevel.h"

namespace Tovric {

std::optional<std::string> BundleLevel::TakeRequest() {
    return std::exchange(mRequested, std::nullopt);
}

std::optional<std::string> BundleLevel::TakeLoaded() {
    return std::exchange(mLoaded, std::nullopt);
}

}  // namespace Tovric
