#pragma once
// Failures of the bundle framework. Every message names the file (or address) it is about, so a
// player's log says which bundle or manifest to replace.
#include <stdexcept>

namespace eng {

struct BundleError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A bundle asks for something the running game cannot do (an encryption it has no decryptor for).
struct NotSupportedError : BundleError {
    using BundleError::BundleError;
};

}  // namespace eng
