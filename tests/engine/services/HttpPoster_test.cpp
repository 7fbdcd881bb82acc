#include "engine/services/HttpPoster.h"

#include "tests/support/FramesUntil.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestSupport.h"

namespace {

class HttpPosterTest : public test::EngineTest {
protected:
    test::LoopbackServer server;

    // Frames run from the post to the end of the exchange.
    int FramesToFinish(const std::shared_ptr<eng::HttpRequest>& request) {
        const long start = engine->FrameCount();
        EXPECT_TRUE(test::FramesUntil(*engine, [&] { return request->isDone(); }));
        return static_cast<int>(engine->FrameCount() - start);
    }
};

TEST_F(HttpPosterTest, PostsTheBodyAsItIsAndReadsTheAnswer) {
    server.SetReply(200, "{\"code\":0}");
    const std::string body = "{\"logType\": \"timerLog\", \"hg\": \"game\"}";
    auto request = eng::HttpPoster::Post(server.Url(), body, 30);
    FramesToFinish(request);
    EXPECT_FALSE(request->failed) << request->error;
    EXPECT_EQ(request->status, 200);
    EXPECT_EQ(request->responseText, "{\"code\":0}");
    const auto got = server.Requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].path, "/h5/send");
    EXPECT_EQ(got[0].body, body);
    // No form content type: the body is not a form.
    EXPECT_EQ(got[0].headers.count("Content-Type"), 0u);
}

TEST_F(HttpPosterTest, AnHttpErrorStatusFails) {
    server.SetReply(500, "broken");
    auto request = eng::HttpPoster::Post(server.Url(), "x", 30);
    FramesToFinish(request);
    EXPECT_TRUE(request->failed);
    EXPECT_EQ(request->status, 500);
    EXPECT_NE(request->error.find("500"), std::string::npos);
}

TEST_F(HttpPosterTest, AServerThatIsDownFailsWithoutHoldingFrames) {
    std::string url;
    {
        test::LoopbackServer gone;
        url = gone.Url();
    }
    auto request = eng::HttpPoster::Post(url, "x", 30);
    FramesToFinish(request);
    EXPECT_TRUE(request->failed);
    EXPECT_FALSE(request->error.empty());
    EXPECT_EQ(engine->GetSystem<eng::HttpPoster>().InFlight(), 0u);
}

TEST_F(HttpPosterTest, AHangingServerNeverDelaysAFrame) {
    server.Hold();
    auto request = eng::HttpPoster::Post(server.Url(), "x", 30);
    ASSERT_TRUE(test::FramesUntil(*engine, [&] { return server.Count() == 1; }));
    // The server has the request and does not answer: frames go on regardless.
    Frames(120);
    EXPECT_FALSE(request->isDone());
    server.Release();
    FramesToFinish(request);
    EXPECT_FALSE(request->failed) << request->error;
}

TEST_F(HttpPosterTest, ARequestThatOutlivesItsTimeOutFails) {
    server.Hold();
    auto request = eng::HttpPoster::Post(server.Url(), "x", 0.2);
    FramesToFinish(request);
    EXPECT_TRUE(request->failed);
    EXPECT_NE(request->error.find("timed out"), std::string::npos) << request->error;
}

}  // namespace
