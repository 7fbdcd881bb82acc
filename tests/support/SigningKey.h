#pragma once
// Ed25519 keys for the tests of signed bundle manifests: made fresh in each test process, so no
// private key lives in the tree.
#include <string>

namespace test {

// The private half, as PEM (what bundlegen --sign-key reads). `which` picks one of several
// distinct keys: 0 is the one the tests trust, others stand for a stranger's.
const std::string& SigningKeyPem(int which = 0);
// The public half, as 64 hex digits (the setting "bundle_public_key").
std::string SigningPublicKeyHex(int which = 0);
// Makes the running game trust key 0 ("bundle_public_key"); until Settings are reset.
void TrustTestSigningKey();

}  // namespace test
