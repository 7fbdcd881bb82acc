#include "game/persistence/SaveCodec.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <memory>
#include <stdexcept>

#include "engine/base/Settings.h"
#include "game/persistence/SaveFileError.h"

namespace Tovric {

namespace {

// DES keys and DES blocks are both 8 bytes, so this constant also serves the block checks and the
// spare room in the output buffer.
constexpr size_t kKeyLength = 8;

std::string OpenSslError() {
    std::string out;
    char buf[256];
    // Each call removes the oldest entry of the thread's error queue, so the loop leaves it empty
    // and no old entry turns up in a later message.
    while (unsigned long code = ERR_get_error()) {
        ERR_error_string_n(code, buf, sizeof buf);
        if (!out.empty()) out += "; ";
        out += buf;
    }
    return out.empty() ? "no detail from OpenSSL" : out;
}

// Single DES is only in OpenSSL 3's legacy provider. The cipher is fetched from a library
// context of the save format's own, which reads no system configuration: a machine policy (a
// FIPS-only default, say) cannot make the saves unreadable, and the process's default context,
// which TLS and the bundles' AES use, keeps the machine's configuration and its default
// provider without legacy ciphers beside it. Done once; a failure is remembered and reported
// on every use, never mistaken for a damaged save.
class DesCipher {
public:
    static const EVP_CIPHER* Get() {
        // The constructor records a failure instead of throwing: a static whose constructor throws
        // would be constructed again at the next call, loading the providers anew.
        static DesCipher instance;
        if (!instance.mCipher) throw std::runtime_error(instance.mError);
        return instance.mCipher;
    }

private:
    DesCipher() {
        mContext = OSSL_LIB_CTX_new();
        if (!mContext) {
            mError = "cannot make an OpenSSL library context for the save files (" + OpenSslError() + ")";
            return;
        }
        if (!OSSL_PROVIDER_load(mContext, "legacy")) {
            mError = "save files need single DES from OpenSSL's \"legacy\" provider, which cannot be loaded (" +
                     OpenSslError() + "); check the OpenSSL installation or OPENSSL_MODULES";
            return;
        }
        mCipher = EVP_CIPHER_fetch(mContext, "DES-CBC", nullptr);
        if (!mCipher) mError = "OpenSSL offers no DES-CBC cipher (" + OpenSslError() + ")";
    }
    // Kept for the whole run (the cipher lives in it), like the process's own default context.
    OSSL_LIB_CTX* mContext = nullptr;
    EVP_CIPHER* mCipher = nullptr;
    std::string mError;
};

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// Runs the whole input through one cipher pass. Returns false when the final block is bad
// (decryption only: a wrong key or a broken PKCS#7 completion).
bool RunCipher(const std::string& in, const std::string& key, bool encrypt, std::string& out) {
    const EVP_CIPHER* cipher = DesCipher::Get();
    std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter> ctx(EVP_CIPHER_CTX_new());
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    if (!ctx || !EVP_CipherInit_ex2(ctx.get(), cipher, k, k, encrypt ? 1 : 0, nullptr))
        throw std::runtime_error("cannot set up DES-CBC: " + OpenSslError());
    out.resize(in.size() + kKeyLength);
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    int n = 0, tail = 0;
    if (!EVP_CipherUpdate(ctx.get(), o, &n, reinterpret_cast<const unsigned char*>(in.data()), int(in.size())))
        throw std::runtime_error("DES-CBC failed: " + OpenSslError());
    if (!EVP_CipherFinal_ex(ctx.get(), o + n, &tail)) {
        ERR_clear_error();
        return false;
    }
    out.resize(size_t(n) + size_t(tail));
    return true;
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Unlike std::isspace, this does not depend on the locale and is defined for negative char values.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

std::string SaveCodec::Key() {
    // The key lives in the settings only: a copy here could drift from the shipped one and
    // silently make every save unreadable.
    if (!eng::Settings::Has(kKeySetting))
        throw std::runtime_error(std::string("setting \"") + kKeySetting +
                                 "\" is missing; saves cannot be read or written");
    std::string key = eng::Settings::GetString(kKeySetting, "");
    bool ascii = true;
    // Read as unsigned char because a signed char would make bytes from 0x80 up negative, and they
    // would pass the comparison.
    for (unsigned char c : key) ascii = ascii && c < 0x80;
    if (key.size() != kKeyLength || !ascii)
        throw std::runtime_error(std::string("setting \"") + kKeySetting + "\" must be 8 ASCII characters, not '" +
                                 key + "'");
    return key;
}

std::string SaveCodec::Encrypt(const std::string& plain, const std::string& key) {
    std::string cipherText;
    RunCipher(plain, key, true, cipherText);
    return Base64Encode(cipherText);
}

std::string SaveCodec::Decrypt(const std::string& base64, const std::string& key) {
    const std::string cipherText = Base64Decode(base64);
    std::string plain;
    // Even an empty text encrypts to one full padding block, so ciphertext of zero length is
    // damage as well.
    if (cipherText.empty() || cipherText.size() % kKeyLength != 0)
        throw SaveFileError("ciphertext of " + std::to_string(cipherText.size()) +
                            " bytes is not a whole number of DES blocks");
    // A wrong key can produce valid padding by chance, so success here does not prove the key
    // right; when loading a file, the JSON parse that follows is the next check.
    if (!RunCipher(cipherText, key, false, plain))
        throw SaveFileError("the last cipher block has no valid padding (a wrong key or a damaged file)");
    return plain;
}

std::string SaveCodec::Base64Encode(const std::string& bytes) {
    // Four characters for every started group of three bytes: 8 bytes give 4 * (10 / 3) = 12.
    // EVP_EncodeBlock also writes a closing NUL, which falls on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    out.resize(size_t(n));
    return out;
}

std::string SaveCodec::Base64Decode(const std::string& text) {
    std::string compact;
    compact.reserve(text.size());
    size_t padding = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsSpace(c)) continue;
        // Tested before the alphabet, where '=' has no value. Once one is seen, only more padding
        // or white space may follow, so "QQ==QQ" fails at offset 4.
        if (c == '=') {
            ++padding;
        } else if (Base64Value(c) < 0 || padding > 0) {
            throw SaveFileError("not Base64: character " + std::to_string(int(static_cast<unsigned char>(c))) +
                                " at offset " + std::to_string(i));
        }
        compact += c;
    }
    // The padding limit also protects the subtraction below: four padding characters alone would
    // take 4 from at most 3 bytes and wrap round.
    if (compact.size() % 4 != 0 || padding > 2)
        throw SaveFileError("not Base64: " + std::to_string(compact.size()) + " characters with " +
                            std::to_string(padding) + " padding characters");
    std::string out(compact.size() / 4 * 3, '\0');
    // Each group of four yields three bytes, so "QQ==" returns 3 and is cut to the single byte
    // 'A'.
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(compact.data()), int(compact.size()));
    if (n < 0) throw SaveFileError("not Base64");
    // EVP_DecodeBlock counts the bytes that the padding stands in for.
    out.resize(size_t(n) - padding);
    return out;
}

std::string SaveCodec::SkipByteOrderMark(const std::string& text) {
    const std::string bom = kByteOrderMark;
    // Text without the mark, or shorter than it, simply compares unequal and is returned whole.
    return text.compare(0, bom.size(), bom) == 0 ? text.substr(bom.size()) : text;
}

}  // namespace Tovric
