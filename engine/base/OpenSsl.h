#pragma once
// OpenSSL for the whole process, set up without the system's OpenSSL configuration file
// (openssl.cnf or OPENSSL_CONF). The game's ciphers are fixed by its file formats (single DES
// for the saves; AES, SHA-256 and Ed25519 for the asset bundles), and a system policy such as a
// FIPS-only default would make every save unreadable; nor does the game use anything the file
// could add, and reading it touched 0.4 MiB more of libcrypto in every run. Call before anything
// else in the process uses OpenSSL: the first set-up is the one that holds.
namespace eng {

void StartOpenSsl();

}  // namespace eng
