#pragma once
// UTF-8 to code points. A broken sequence (a stray byte, a cut-off character, an overlong
// form) becomes one U+FFFD and decoding goes on with the next byte.
#include <string>
#include <string_view>

namespace eng {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

std::u32string DecodeUtf8(std::string_view text);

}  // namespace eng
