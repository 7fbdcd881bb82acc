#pragma once
// Numbers stored as text in the data tree and the configuration tables. White space around
// the number (a carriage return left by CR LF line ends included) is accepted; anything else
// throws std::invalid_argument quoting the text.
#include <cstdint>
#include <string>

namespace Tovric {

class NumberText {
public:
    // A finite decimal number such as "7", "-2.5" or "1e3", independent of the locale.
    static double ParseDecimal(const std::string& text);
    // A decimal 32-bit integer; out of range is an error too.
    static int32_t ParseInt32(const std::string& text);
    // The smallest integer not below `value`; throws std::out_of_range past 32 bits.
    static int32_t Ceiling(double value);
};

}  // namespace Tovric
