#pragma once
// The save file codec: group JSON -> DES-CBC (PKCS#7) -> standard Base64, and back. Key and
// initialisation vector are both the eight ASCII bytes of the setting "save_key"; changing it
// makes every earlier save unreadable.
#include <string>

namespace Tovric {

class SaveCodec {
public:
    static constexpr const char* kKeySetting = "save_key";
    static constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

    // The key from the settings (shipped in assets/settings.json); throws std::runtime_error
    // when the setting is missing or is not 8 ASCII characters.
    static std::string Key();

    // Base64 (with '=' padding, no line breaks) of the DES-CBC encryption of `plain`.
    static std::string Encrypt(const std::string& plain, const std::string& key);
    // Throws SaveFileError for text that is not Base64, a bad last block or a wrong key.
    static std::string Decrypt(const std::string& base64, const std::string& key);

    static std::string Base64Encode(const std::string& bytes);
    // Accepts white space anywhere (a trailing line break from other tools); anything else
    // outside the alphabet, or misplaced padding, throws SaveFileError.
    static std::string Base64Decode(const std::string& text);

    // The whole content of a save file: byte-order mark, then the Base64 text, no line break.
    static std::string FileText(const std::string& base64) { return kByteOrderMark + base64; }
    static std::string SkipByteOrderMark(const std::string& text);
};

}  // namespace Tovric
