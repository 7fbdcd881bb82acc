// The play log without a reachable server: one record at a time until the name resolves, a
// growing pause after a failed lookup, and the failures summed in one warning a minute.
#include "game/services/PlayLogGate.h"

#include "engine/base/Log.h"
#include "tests/game/LogCount.h"
#include "tests/support/game/GameTest.h"

namespace {

using Tovric::PlayLogGate;
constexpr const char* kNoHost = "Could not resolve host: playlog.invalid";

int Warnings() {
    int n = 0;
    for (const auto& line : eng::Log::Lines())
        n += line.level == eng::LogLevel::Warning && line.text.rfind("play log: ", 0) == 0;
    return n;
}

class PlayLogGateTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eng::Log::Clear();
    }
    PlayLogGate gate;
};

TEST_F(PlayLogGateTest, OneLookupAtATimeThenAPauseThatDoublesUpToAMinute) {
    gate.SetUrl("http://playlog.invalid/h5/send");
    EXPECT_FALSE(gate.MustWait());
    EXPECT_TRUE(gate.MaySend(0));
    EXPECT_TRUE(gate.MustWait()) << "the first record's lookup is still under way";
    gate.Done(kNoHost, 0.5);
    EXPECT_FALSE(gate.MustWait());
    EXPECT_FALSE(gate.MaySend(1.0)) << "a second after the failed lookup";
    EXPECT_TRUE(gate.MaySend(1.6));
    gate.Done(kNoHost, 1.7);
    EXPECT_FALSE(gate.MaySend(3.6));
    EXPECT_TRUE(gate.MaySend(3.8)) << "two seconds after the second";
    double now = 3.8;
    for (int i = 0; i < 10; ++i) {
        gate.Done(kNoHost, now);
        now += gate.RetryPause() + 0.1;
        gate.MaySend(now);
    }
    EXPECT_EQ(gate.RetryPause(), PlayLogGate::kMaxRetrySeconds);

    // Resolved at last: records go out side by side, and the pause starts small again.
    gate.Done("", now);
    EXPECT_TRUE(gate.MaySend(now));
    EXPECT_FALSE(gate.MustWait());
    EXPECT_TRUE(gate.MaySend(now));
    EXPECT_EQ(gate.RetryPause(), PlayLogGate::kFirstRetrySeconds);
    // A server that answers with an error is not a lookup: no pause.
    gate.Done("HTTP 500", now);
    EXPECT_TRUE(gate.MaySend(now + 0.01));
}

TEST_F(PlayLogGateTest, AHostWrittenAsAnAddressHasNoLookupToWaitFor) {
    for (const char* url : {"http://127.0.0.1:8080/h5/send", "http://[::1]/h5/send"}) {
        gate.SetUrl(url);
        EXPECT_TRUE(gate.MaySend(0)) << url;
        EXPECT_FALSE(gate.MustWait()) << url;
    }
    gate.SetUrl("http://localhost/h5/send");
    EXPECT_TRUE(gate.MaySend(0));
    EXPECT_TRUE(gate.MustWait());
}

TEST_F(PlayLogGateTest, FailuresAreSummedInAtMostOneWarningAMinute) {
    // A record every 0.1 s for three minutes against a host that never resolves.
    double now = 0;
    for (int i = 0; i < 1800; ++i, now += 0.1)
        if (!gate.MustWait() && gate.MaySend(now)) gate.Done(kNoHost, now + 0.05);
    EXPECT_EQ(Warnings(), 3) << "at 0, 60 and 120 s";
    EXPECT_EQ(test::LogCount("play log: 1 records dropped: Could not resolve host"), 1) << "the first at once";
    bool summed = false;
    for (const auto& line : eng::Log::Lines())
        summed = summed || (line.text.rfind("play log: ", 0) == 0 && line.text.find(" 1 records") == std::string::npos);
    EXPECT_TRUE(summed) << "the later ones count the records since the last";
}

}  // namespace
