#pragma once
// Names for the cases of a parameterised suite. Without a name gtest numbers the cases ("/3"),
// and CTest's discovery would print the parameter's bytes instead, which differ between two
// builds; a name made from what the case is reads the same in every build and in every log.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace test {

// The phrase as one word gtest accepts (letters, digits, '_'): each run of other characters
// starts a new capitalised word, so "cut at the end" names the case "CutAtTheEnd".
std::string CaseName(std::string_view phrase);

// The name generator for a suite whose parameter says what it is in a `name` field:
// INSTANTIATE_TEST_SUITE_P(Cases, Suite, ::testing::Values(...), test::ByName);
inline constexpr auto ByName = [](const auto& info) { return CaseName(info.param.name); };

}  // namespace test
