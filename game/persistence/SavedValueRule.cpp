#include "game/persistence/SavedValueRule.h"

#include <stdexcept>

#include "game/persistence/NumberText.h"

namespace Tovric {

int32_t SavedValueRule::Read(const std::string& text) const {
    int32_t n = 0;
    switch (kind) {
        case Kind::Text:
            return 0;
        case Kind::Integer:
            n = NumberText::ParseInt32(text);
            break;
        case Kind::Number:
            n = NumberText::Ceiling(NumberText::ParseDecimal(text));
            break;
    }
    if (n < min || n > max)
        throw std::out_of_range("is " + text + ", outside " + std::to_string(min) + " to " + std::to_string(max));
    return n;
}

}  // namespace Tovric
