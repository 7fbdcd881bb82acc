// The static conversions beside the data tree.
#include "game/persistence/BexTools.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Component.h"
#include "tests/support/game/GameTest.h"

using Tovric::BexTools;
using Tovric::DataItem;

namespace {

TEST(BexToolsTest, NumbersFromItems) {
    EXPECT_EQ(BexTools::GetIntValue(nullptr), 0);
    EXPECT_EQ(BexTools::GetFloatValue(nullptr), 0.0f);
    EXPECT_EQ(BexTools::GetStringValue(nullptr), std::nullopt);

    // The integer reading takes the ceiling, so 2.1 gives 3, -2.5 gives -2 and -0.2 gives 0. A
    // leading plus sign and an exponent are accepted too: +1e1 is 10.
    const std::pair<const char*, int> ints[] = {{"2.1", 3}, {"-2.5", -2}, {"7", 7}, {"-0.2", 0}, {"+1e1", 10}};
    for (const auto& [text, expected] : ints) {
        DataItem item("k", text, "");
        EXPECT_EQ(BexTools::GetIntValue(&item), expected) << text;
    }
    DataItem half("k", "2.5", "");
    EXPECT_FLOAT_EQ(BexTools::GetFloatValue(&half), 2.5f);
    EXPECT_EQ(BexTools::GetStringValue(&half), "2.5");

    // The whole text has to be a plain decimal number. A hexadecimal value, nan and inf are
    // refused although strtod would take them, and 3 4 is refused for what follows the first
    // number.
    for (const char* bad : {"", "abc", "1,5", "0x10", "nan", "inf", "3 4"}) {
        DataItem item("k", bad, "");
        EXPECT_THROW(BexTools::GetIntValue(&item), std::invalid_argument) << bad;
    }
    // 3e9 is a valid number but lies above INT_MAX, 2147483647, so the exception is out_of_range
    // and not invalid_argument.
    DataItem huge("k", "3e9", "");
    EXPECT_THROW(BexTools::GetIntValue(&huge), std::out_of_range);
}

TEST(BexToolsTest, BetweenIncludesBothEnds) {
    EXPECT_TRUE(BexTools::Between(5, 1, 5));
    EXPECT_TRUE(BexTools::Between(1, 1, 5));
    EXPECT_FALSE(BexTools::Between(0, 1, 5));
    EXPECT_FALSE(BexTools::Between(6, 1, 5));
    EXPECT_TRUE(BexTools::Between(0.5f, 0.0f, 1.0f));
    EXPECT_TRUE(BexTools::ToBool(-3));
    EXPECT_FALSE(BexTools::ToBool(0));
    EXPECT_EQ(BexTools::ToInt(true), 1);
    EXPECT_EQ(BexTools::ToInt(false), 0);
}

TEST(BexToolsTest, LayerMaskHasOnlyThatLayersBit) {
    EXPECT_EQ(BexTools::GetLayerMaskValue(0), 1);
    EXPECT_EQ(BexTools::GetLayerMaskValue(5), 32);
    // Bit 31 is the sign bit of a 32-bit int, so this mask is negative. A test for a set layer has
    // to compare with zero by != and not by >.
    EXPECT_EQ(BexTools::GetLayerMaskValue(31), INT_MIN);
    EXPECT_THROW(BexTools::GetLayerMaskValue(32), std::out_of_range);
    EXPECT_THROW(BexTools::GetLayerMaskValue(-1), std::out_of_range);
}

// The second member of the bounds is a half-size. With the range reaching from -1 to 1, a box at
// 1.5 with half-size 0.6 starts at 0.9 and overlaps, one at 2 starts at 1 and touches, and one at
// 2.5 starts at 1.5 and misses.
TEST(BexToolsTest, BoxContainsCentreOrOverlaps) {
    const eng::Bounds range{{0, 0, 0}, {1, 1, 1}};
    struct Case {
        eng::Bounds box;
        bool expected;
    };
    const Case cases[] = {
        {{{0.5f, 0, 0}, {5, 5, 5}}, true},           // centre inside, box larger than the range
        {{{1.5f, 0, 0}, {0.6f, 0.1f, 0.1f}}, true},  // centre outside, overlapping
        {{{2.0f, 0, 0}, {1, 1, 1}}, true},           // faces touch
        {{{2.5f, 0, 0}, {1, 1, 1}}, false},         {{{0, 0, 3}, {0.5f, 5, 0.5f}}, false},  // overlaps on two axes only
    };
    for (const auto& c : cases) EXPECT_EQ(BexTools::IsBoxContains(range, c.box), c.expected) << c.box.center.x;
}

struct Counter : eng::Component {
    ENG_COMPONENT(Counter)
    int value = 0;
};

class GetOrCreateTest : public test::GameTest {};

TEST_F(GetOrCreateTest, AddsOnlyWhenMissingAndAppliesTheInitialiser) {
    auto* go = engine->CreateObject("Holder");
    Counter* made = BexTools::GetOrCreate<Counter>(go);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(BexTools::GetOrCreate<Counter>(go), made);
    Counter* init = BexTools::GetOrCreate<Counter>(go, [](Counter* c) {
        c->value = 4;
        return c;
    });
    // The initialiser also runs on a component that already exists, so it must not assume fresh
    // default values.
    EXPECT_EQ(init, made);
    EXPECT_EQ(made->value, 4);
    EXPECT_EQ(go->GetComponents<Counter>().size(), 1u);
}

}  // namespace
