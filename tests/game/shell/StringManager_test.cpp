/*
 * Checks the date, random and account strings that StringManager builds. An account ID is a
 * 14-digit date followed by 16 letters or digits. Random strings draw on eng::Random, so seeding
 * it makes them repeatable.
 */
#include "game/shell/StringManager.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "engine/core/Random.h"

namespace {

using Tovric::StringManager;

TEST(StringManagerTest, DateStringIsFourteenZeroPaddedDigits) {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    // std::tm counts months from 0 and years from 1900, so month 2 is printed as "03".
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 3;
    EXPECT_EQ(StringManager::GetDateString(t), "20240307090503");
    EXPECT_EQ(StringManager::GetDateString().size(), 14u);
}

TEST(StringManagerTest, AccountIdIsDateThenSixteenAlphanumerics) {
    for (int i = 0; i < 50; ++i) {
        const std::string id = StringManager::GetAccountID();
        ASSERT_EQ(id.size(), 30u);
        for (int k = 0; k < 14; ++k) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(id[k]))) << id;
        for (int k = 14; k < 30; ++k) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(id[k]))) << id;
    }
    EXPECT_EQ(StringManager::GetRndomString(0), "");
    EXPECT_EQ(StringManager::GetRndomString(-3), "");
}

TEST(StringManagerTest, RandomStringUsesTheWholeAlphabetAndFollowsTheSeed) {
    eng::Random::Seed(7);
    const std::string a = StringManager::GetRndomString(5000);
    eng::Random::Seed(7);
    EXPECT_EQ(StringManager::GetRndomString(5000), a);
    // With 5000 draws over 62 characters, a missing one is practically impossible.
    std::set<char> seen(a.begin(), a.end());
    EXPECT_EQ(seen.size(), 62u);  // digits, lower and upper case, nothing else
}

}  // namespace
