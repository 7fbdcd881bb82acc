#include "engine/services/HttpPoster.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/CurlLibrary.h"

#include "tests/support/FramesUntil.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestSupport.h"

namespace {

class HttpPosterTest : public test::EngineTest {
protected:
    test::LoopbackServer server;

    // Frames run from the post to the end of the exchange. Bounded by about 40 s of frames (each
    // step sleeps at least half a millisecond), not by a few seconds: a name lookup waits on the
    // machine's name server, which can take seconds to answer when it is busy, and every request
    // here gives up by itself after its 30 s timeout.
    int FramesToFinish(const std::shared_ptr<eng::HttpRequest>& request) {
        const long start = engine->FrameCount();
        EXPECT_TRUE(test::FramesUntil(
            *engine, [&] { return request->isDone(); }, 80000));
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

// libcurl is loaded when the first request can go somewhere; where it cannot be, every request
// fails with the reason, which is logged once, and the frames go on.
TEST_F(HttpPosterTest, WithoutLibcurlEveryRequestFailsNamingItAndTheFramesGoOn) {
    const std::string missing = "libcurl-that-is-not-here.so.4";
    engine->GetSystem<eng::HttpPoster>().UseLibrary(missing);
    auto first = eng::HttpPoster::Post(server.Url(), "x", 30);
    FramesToFinish(first);
    auto second = eng::HttpPoster::Get(server.Url(), 30, 0);
    FramesToFinish(second);
    for (const auto& r : {first, second}) {
        EXPECT_TRUE(r->failed);
        EXPECT_NE(r->error.find(missing + ") cannot be loaded"), std::string::npos) << r->error;
    }
    int errors = 0;
    for (const auto& line : eng::Log::Lines())
        errors += line.level == eng::LogLevel::Error && line.text.find(missing) != std::string::npos;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(engine->GetSystem<eng::HttpPoster>().InFlight(), 0u);
    const long frame = engine->FrameCount();
    Frames(3);
    EXPECT_EQ(engine->FrameCount(), frame + 3);
}

// A name that does not resolve needs no libcurl to fail, and fails in libcurl's own words
// whether libcurl asked the resolver (once loaded) or the poster did (before).
TEST_F(HttpPosterTest, ANameThatDoesNotResolveFailsAlikeWithAndWithoutLibcurl) {
    struct Case {
        const char* what;
        const char* library;
        bool loadFirst;
    };
    for (const Case& c :
         {Case{"before libcurl is loaded (and with none to load)", "libcurl-that-is-not-here.so.4", false},
          Case{"through libcurl", eng::CurlLibrary::kFile, true}}) {
        engine.reset();  // a poster of its own, that has loaded nothing
        engine = std::make_unique<eng::Engine>();
        engine->GetSystem<eng::HttpPoster>().UseLibrary(c.library);
        if (c.loadFirst) {
            server.SetReply(200, "ok");
            auto loading = eng::HttpPoster::Post(server.Url(), "x", 30);
            FramesToFinish(loading);
            ASSERT_FALSE(loading->failed) << loading->error;
        }
        auto request = eng::HttpPoster::Post("http://playlog.invalid/h5/send", "x", 30);
        FramesToFinish(request);
        EXPECT_TRUE(request->failed) << c.what;
        EXPECT_EQ(request->error, "Could not resolve host: playlog.invalid") << c.what;
    }
}

TEST_F(HttpPosterTest, AnHttpErrorStatusFails) {
    server.SetReply(500, "broken");
    auto request = eng::HttpPoster::Post(server.Url(), "x", 30);
    FramesToFinish(request);
    EXPECT_TRUE(request->failed);
    EXPECT_EQ(request->status, 500);
    // The status also has to appear in the error text, so a log of the error alone tells what
    // happened.
    EXPECT_NE(request->error.find("500"), std::string::npos);
}

TEST_F(HttpPosterTest, AServerThatIsDownFailsWithoutHoldingFrames) {
    std::string url;
    {
        test::LoopbackServer gone;
        // The URL is copied out before the server is destroyed at the closing brace, which leaves
        // an address where nothing listens any more.
        url = gone.Url();
    }
    auto request = eng::HttpPoster::Post(url, "x", 30);
    FramesToFinish(request);
    EXPECT_TRUE(request->failed);
    EXPECT_FALSE(request->error.empty());
    // A failed request must leave the in-flight count too, or failures would slowly use up the
    // cap.
    EXPECT_EQ(engine->GetSystem<eng::HttpPoster>().InFlight(), 0u);
}

TEST_F(HttpPosterTest, AHangingServerNeverDelaysAFrame) {
    server.Hold();
    auto request = eng::HttpPoster::Post(server.Url(), "x", 30);
    // Waiting until the server has the request makes sure the frames that follow run during an
    // open exchange, not before it begins.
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
    // The held server never answers, so only the 0.2 second limit can end this request.
    auto request = eng::HttpPoster::Post(server.Url(), "x", 0.2);
    FramesToFinish(request);
    EXPECT_TRUE(request->failed);
    EXPECT_NE(request->error.find("timed out"), std::string::npos) << request->error;
}

TEST_F(HttpPosterTest, OnlyHttpUrlsAndRealTimeOutsAreAccepted) {
    // The time-outs cover different ways past a simple check: NaN fails every comparison, so a
    // test for zero or less would let it in, infinity is greater than zero, and 1e300 is finite
    // but far too large.
    const std::pair<std::string, double> refused[] = {
        {"file:///etc/passwd", 30},
        {"ftp://127.0.0.1/x", 30},
        {"gopher://127.0.0.1/", 30},
        {"127.0.0.1/h5/send", 30},
        {"", 30},
        {server.Url(), 0},
        {server.Url(), -1},
        {server.Url(), std::nan("")},
        {server.Url(), INFINITY},
        {server.Url(), 1e300},
    };
    for (const auto& [url, timeout] : refused) {
        EXPECT_THROW(eng::HttpPoster::Post(url, "x", timeout), std::invalid_argument) << url << " " << timeout;
        EXPECT_THROW(eng::HttpPoster::Get(url, timeout, 0), std::invalid_argument) << url << " " << timeout;
    }
    // Refused calls throw without leaving a request behind, and the server count below confirms
    // that nothing was sent.
    EXPECT_EQ(engine->GetSystem<eng::HttpPoster>().InFlight(), 0u);
    // The scheme is matched regardless of letter case, and fractions of a second are valid
    // time-outs.
    EXPECT_NO_THROW(eng::HttpPoster::CheckRequest("HTTPS://example.org/h5/send", 0.5));
    EXPECT_EQ(server.Count(), 0u);
}

TEST_F(HttpPosterTest, AResponseBodyPastTheBoundIsDropped) {
    // 8 << 20 is 8,388,608 bytes, 128 times the bound of 65,536.
    server.SetReply(200, std::string(8 << 20, 'x'));
    auto request = eng::HttpPoster::Post(server.Url(), "x", 30);
    FramesToFinish(request);
    EXPECT_TRUE(request->failed);
    EXPECT_NE(request->error.find("larger than 65536 bytes"), std::string::npos) << request->error;
    EXPECT_LE(request->responseText.size(), eng::HttpPoster::kMaxResponseBytes);
    // The bound is inclusive: a body of exactly kMaxResponseBytes is accepted whole.
    server.SetReply(200, std::string(eng::HttpPoster::kMaxResponseBytes, 'y'));
    auto fits = eng::HttpPoster::Post(server.Url(), "x", 30);
    FramesToFinish(fits);
    EXPECT_FALSE(fits->failed) << fits->error;
    EXPECT_EQ(fits->responseText.size(), eng::HttpPoster::kMaxResponseBytes);
}

TEST_F(HttpPosterTest, PastTheCapTheOldestRequestIsDroppedAndLogged) {
    server.Hold();
    std::vector<std::shared_ptr<eng::HttpRequest>> requests;
    // The index runs from 0 to 33, which makes 34 posts against a cap of 32, so exactly the first
    // two must give way. No frame runs before the checks, so the dropping happens inside Post
    // itself.
    for (size_t i = 0; i <= eng::HttpPoster::kMaxInFlight + 1; ++i)
        requests.push_back(eng::HttpPoster::Post(server.Url(), std::to_string(i), 30));
    EXPECT_EQ(engine->GetSystem<eng::HttpPoster>().InFlight(), eng::HttpPoster::kMaxInFlight);
    for (size_t i = 0; i < requests.size(); ++i) EXPECT_EQ(requests[i]->isDone(), i < 2) << i;
    EXPECT_TRUE(requests[0]->failed);
    EXPECT_NE(requests[0]->error.find("more than 32 requests in flight"), std::string::npos) << requests[0]->error;
    EXPECT_TRUE(eng::Log::Contains("HTTP: the request to " + server.Url() + " is dropped"));
    server.Release();
}

int ThreadCount() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    return -1;
}

// Each name lookup is a thread of libcurl's that nobody can stop; where the name server does
// not answer, one per request would pile up for as long as the resolver waits.
TEST_F(HttpPosterTest, RequestsToOneHostShareItsNameLookup) {
    const int before = ThreadCount();
    std::vector<std::shared_ptr<eng::HttpRequest>> requests;
    for (int i = 0; i < 8; ++i) requests.push_back(eng::HttpPoster::Post("http://playlog.invalid/h5/send", "x", 30));
    Frames(5);
    EXPECT_LE(ThreadCount(), before + 1);
    // Whatever the resolver said, it said it to all of them.
    for (const auto& r : requests) {
        EXPECT_EQ(r->isDone(), requests[0]->isDone());
        EXPECT_EQ(r->error, requests[0]->error);
    }

    // A name that is found: every waiting request goes on to the server.
    server.SetReply(200, "ok");
    std::string local = server.Url();
    local.replace(local.find("127.0.0.1"), 9, "localhost");
    std::vector<std::shared_ptr<eng::HttpRequest>> found;
    for (int i = 0; i < 3; ++i) found.push_back(eng::HttpPoster::Post(local, std::to_string(i), 30));
    for (const auto& r : found) {
        FramesToFinish(r);
        EXPECT_FALSE(r->failed) << r->error;
    }
    EXPECT_EQ(server.Requests().size(), 3u);
}

TEST_F(HttpPosterTest, ClosingWaitsNeitherForAHangingServerNorForANameLookup) {
    server.Hold();
    eng::HttpPoster::Post(server.Url(), "x", 30);
    // ".invalid" never resolves; where the resolver does not answer at all, its lookup would
    // hold the closing for as long as it takes.
    eng::HttpPoster::Post("http://playlog.invalid/h5/send", "x", 30);
    Frames(3);
    const auto start = std::chrono::steady_clock::now();
    // Destroying the engine shuts down its systems, including the poster with both requests open.
    // The one-second limit is far below their 30 second time-outs, so waiting for either would
    // fail the test.
    engine.reset();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 1.0);
    server.Release();
}

}  // namespace
