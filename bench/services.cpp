// What the outside services cost a frame: polling play-log requests that the server never
// answers, the hand-over to the ad network's thread, and building one play-log record.
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/LoopbackListener.h"
#include "engine/base/Application.h"
#include "engine/core/Engine.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/HttpPoster.h"
#include "game/services/PlayLogRecord.h"

namespace {

// A server on 127.0.0.1 that takes connections (the kernel completes them) but never reads
// or answers: every request to it stays in flight.
struct SilentServer {
    // Nobody accepts, so waiting connections pile up in the backlog. The 1024 asked for is well
    // above the 100 requests of the largest case.
    SilentServer() {
        const bench::LoopbackListener l = bench::ListenOnLoopback(1024);
        fd = l.fd;
        url = l.url;
    }
    ~SilentServer() { close(fd); }
    int fd;
    std::string url;
};

void BM_FrameWithHangingRequests(benchmark::State& state) {
    // Declared before the engine and so destroyed after it: the socket stays open for as long as
    // the engine lives.
    SilentServer server;
    eng::Engine engine;
    // With the argument 0 nothing is posted, which gives the cost of a bare frame to compare the
    // other cases with.
    for (int i = 0; i < state.range(0); ++i) eng::HttpPoster::Post(server.url, "{\"logType\": \"timerLog\"}", 30);
    engine.GetSystem<eng::HttpPoster>();
    for (int i = 0; i < 20; ++i) engine.Step(1.0f / 60.0f);  // connected and sent by now
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    // Read after timing, this shows whether the requests really were still hanging. A value below
    // the argument means that some had ended and the frames were cheaper than intended.
    state.counters["in_flight"] = static_cast<double>(engine.GetSystem<eng::HttpPoster>().InFlight());
}
BENCHMARK(BM_FrameWithHangingRequests)->Arg(0)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// Each iteration schedules one empty callback and runs one frame. The callback does no work, so
// the difference from the idle benchmark below is the price of the hand-over itself.
void BM_FrameHandingWorkToTheAdThread(benchmark::State& state) {
    eng::Engine engine;
    eng::AdNetwork& network = eng::AdNetwork::Get();
    for (auto _ : state) {
        network.Schedule(0, [] {});
        engine.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FrameHandingWorkToTheAdThread)->Unit(benchmark::kMicrosecond);

void BM_FrameWithAnIdleAdThread(benchmark::State& state) {
    eng::Engine engine;
    // The result is dropped on purpose: the call makes sure the ad network has been brought up
    // here as well, so that both benchmarks differ only in the scheduled work.
    eng::AdNetwork::Get();
    for (auto _ : state) engine.Step(1.0f / 60.0f);
}
BENCHMARK(BM_FrameWithAnIdleAdThread)->Unit(benchmark::kMicrosecond);

// Needs no engine, as building a record is plain text work. The field list is written inside the
// loop, so creating its strings is timed along with Build.
void BM_BasicPlayerRecord(benchmark::State& state) {
    for (auto _ : state) {
        std::string record = Tovric::PlayLogRecord::Build({{"logType", "basicPlayerLog"},
                                                           {"gameName", "quorbel"},
                                                           {"gameId", "vendaro"},
                                                           {"reason", "LEVEL"},
                                                           {"channel", "Linux"},
                                                           {"deviceUDID", "20240307090503abcdefghijklmnop"},
                                                           {"area", "Europe/Berlin"},
                                                           {"gameVersion", "1.0.1"},
                                                           {"hg", "yunying"},
                                                           {"info", "12"}});
        // Keeps the compiler from discarding a record that is never read.
        benchmark::DoNotOptimize(record);
    }
}
// No unit is given, so the library reports nanoseconds, unlike the microseconds of the frame
// benchmarks.
BENCHMARK(BM_BasicPlayerRecord);

}  // namespace

BENCHMARK_MAIN();
