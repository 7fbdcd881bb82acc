/*
 * Checks the decoding of UTF-8 bytes into code points through a table of named cases, each run as
 * its own test. Well-formed text must come out exactly, and malformed text must neither fail nor
 * swallow the good characters around it.
 */
#include <gtest/gtest.h>

#include "engine/render/Utf8.h"
#include "tests/support/CaseName.h"

namespace {

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, Decodes) {
    EXPECT_EQ(eng::DecodeUtf8(GetParam().bytes), GetParam().expected) << GetParam().name;
}

constexpr char32_t R = eng::kReplacementCharacter;

// Malformed input gives one replacement character for each bad byte, not one for each sequence:
// the cut-off E5 85 gives two, the surrogate ED A0 80 three, and F4 90 80 80, just past U+10FFFF,
// four.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Test,
                         ::testing::Values(Utf8Case{"ascii", "Lv 3", U"Lv 3"}, Utf8Case{"chinese", "关卡", U"关卡"},
                                           Utf8Case{"four bytes", "\xF0\x9F\x9A\x82", U"\U0001F682"},
                                           Utf8Case{"stray continuation", "a\x80z", {U'a', R, U'z'}},
                                           Utf8Case{"cut at the end", "ok\xE5\x85", {U'o', U'k', R, R}},
                                           Utf8Case{"overlong slash", "\xC0\xAF", {R, R}},
                                           Utf8Case{"surrogate", "\xED\xA0\x80", {R, R, R}},
                                           Utf8Case{"above the last code point", "\xF4\x90\x80\x80", {R, R, R, R}}),
                         test::ByName);

}  // namespace
