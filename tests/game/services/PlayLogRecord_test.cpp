/*
 * Compares built play-log records with exact text, then feeds awkward values through a real JSON
 * parser to show that they survive.
 */
#include "game/services/PlayLogRecord.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using Tovric::PlayLogRecord;

TEST(PlayLogRecordTest, PairsAreLaidOutInOrderWithCommaSpaceAndColonSpace) {
    EXPECT_EQ(PlayLogRecord::Build({{"logType", "timerLog"}, {"gameName", "quorbel"}, {"hg", "game"}}),
              R"({"logType": "timerLog", "gameName": "quorbel", "hg": "game"})");
    EXPECT_EQ(PlayLogRecord::Build({{"info", ""}}), R"({"info": ""})");
}

TEST(PlayLogRecordTest, AnyValueRoundTripsThroughAJsonParser) {
    // The explicit length of 5 keeps the character after the embedded nul. The last value, left
    // unescaped, would end "info" early and add a second "hg".
    const std::string values[] = {"say \"hi\"", "back\\slash",         "line\nfeed\r\ttab",   std::string("nul\0x", 5),
                                  "\x01\x1f",   "【加载场景】Stage_1", "\", \"hg\": \"forged"};
    for (const auto& value : values) {
        const std::string record = PlayLogRecord::Build({{"info", value}, {"hg", "game"}});
        const auto parsed = nlohmann::json::parse(record);
        EXPECT_EQ(parsed.size(), 2u) << record;
        EXPECT_EQ(parsed["info"], value) << record;
        EXPECT_EQ(parsed["hg"], "game") << record;
    }
}

}  // namespace
