#include "game/persistence/NumberText.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace Tovric {

namespace {

std::string_view Trimmed(const std::string& text) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    std::string_view s(text);
    const size_t first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

// from_chars takes no leading '+', which hand-edited tables may carry.
std::string_view WithoutPlus(std::string_view s) {
    // A second sign keeps the plus in place, so "+-5" is refused by from_chars instead of passing
    // as -5.
    return s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+' ? s.substr(1) : s;
}

[[noreturn]] void NotA(const char* what, const std::string& text) {
    throw std::invalid_argument("'" + text + "' is not " + what);
}

}  // namespace

double NumberText::ParseDecimal(const std::string& text) {
    const std::string_view s = WithoutPlus(Trimmed(text));
    // A stream in the classic locale reads decimals the same everywhere; from_chars would too,
    // but not every standard library (the browser build's) has it for floating point yet.
    std::istringstream in{std::string(s)};
    in.imbue(std::locale::classic());
    double value = 0;
    in >> std::noskipws >> value;
    if (s.empty() || in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(value))
        NotA("a decimal number", text);
    return value;
}

int32_t NumberText::ParseInt32(const std::string& text) {
    const std::string_view s = WithoutPlus(Trimmed(text));
    int32_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec == std::errc::result_out_of_range) throw std::out_of_range("'" + text + "' is outside the 32-bit range");
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) NotA("an integer", text);
    return value;
}

int32_t NumberText::Ceiling(double value) {
    const double c = std::ceil(value);
    // Negated so that NaN, which fails every comparison, throws too. The test sees the rounded
    // value: 2147483646.5 passes, 2147483647.5 does not.
    if (!(c >= double(INT32_MIN) && c <= double(INT32_MAX)))
        throw std::out_of_range(std::to_string(value) + " is outside the 32-bit range");
    return static_cast<int32_t>(c);
}

}  // namespace Tovric
