// Decimal readings of table and save texts: what is a number, what is refused, whatever the
// standard library underneath.
#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>

#include "game/persistence/NumberText.h"

using Tovric::NumberText;

TEST(NumberText, DecimalsReadAsWritten) {
    const std::pair<const char*, double> cases[] = {
        {"7", 7},  {"-2.5", -2.5}, {"1e3", 1000},  {" 0.25\r", 0.25},   {"+3", 3},    {".5", 0.5},
        {"5.", 5}, {"-0", 0},      {"1E-2", 0.01}, {"\t12.75 ", 12.75}, {"0.1", 0.1}, {"123456789.5", 123456789.5},
    };
    for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(NumberText::ParseDecimal(text), value) << text;
}

TEST(NumberText, AnythingButOneFiniteDecimalIsRefused) {
    for (const char* text : {"", " ", "abc", "1.5e", "0x1A", "nan", "inf", "-inf", "1e400", "1,5", "2 3", "++5", "+-5",
                             "-", ".", "5x", "1..2"})
        EXPECT_THROW(NumberText::ParseDecimal(text), std::invalid_argument) << '"' << text << '"';
}

TEST(NumberText, DecimalsIgnoreTheLocale) {
    // A locale with a decimal comma, where the machine has one; the C locale otherwise.
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = before ? before : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_DOUBLE_EQ(NumberText::ParseDecimal("2.5"), 2.5);
    EXPECT_THROW(NumberText::ParseDecimal("2,5"), std::invalid_argument);
    std::setlocale(LC_NUMERIC, saved.c_str());
}
