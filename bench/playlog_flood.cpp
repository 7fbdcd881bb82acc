// The game against a play-log server that answers every record with a 1 GiB body: a headless
// run of the whole game (from the start scene, the built-in player playing), printing its
// slowest frame and how far its memory grew. Every record gets the huge answer, so this shows
// that a response is read only up to its bound and that frames never wait for the network.
//   bench_playlog_flood [frames]
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/LoopbackListener.h"
#include "engine/base/Settings.h"
#include "engine/core/Engine.h"
#include "engine/host/Runner.h"
#include "engine/scene/SceneManager.h"
#include "game/GameRegistration.h"
#include "game/autoplay/AutoPlayer.h"

namespace {

constexpr long long kBodyBytes = 1LL << 30;

// Answers each connection with a 1 GiB body, written for as long as the client reads.
class HugeAnswerServer {
public:
    HugeAnswerServer() {
        const bench::LoopbackListener l = bench::ListenOnLoopback(64);
        mFd = l.fd;
        url = l.url;
        mThread = std::thread([this] { Serve(); });
    }
    ~HugeAnswerServer() {
        mStop = true;
        shutdown(mFd, SHUT_RDWR);
        close(mFd);
        mThread.join();
        for (auto& t : mClients) t.join();
    }
    std::string url;
    std::atomic<long long> sent{0};

private:
    void Serve() {
        while (!mStop) {
            const int client = accept(mFd, nullptr, nullptr);
            if (client < 0) return;
            mClients.emplace_back([this, client] { Answer(client); });
        }
    }
    void Answer(int client) {
        char buf[4096];
        (void)!read(client, buf, sizeof buf);  // the request; its body is small
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kBodyBytes) + "\r\n\r\n";
        (void)!write(client, head.data(), head.size());
        std::vector<char> chunk(1 << 16, 'x');
        for (long long left = kBodyBytes; left > 0 && !mStop;) {
            const ssize_t n =
                write(client, chunk.data(), size_t(std::min<long long>(left, static_cast<long long>(chunk.size()))));
            if (n <= 0) break;  // the game closed the connection
            left -= n;
            sent += n;
        }
        close(client);
    }
    int mFd = -1;
    std::atomic<bool> mStop{false};
    std::thread mThread;
    std::vector<std::thread> mClients;
};

long PeakKilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::atol(argv[1]) : 3600;
    HugeAnswerServer server;
    eng::RunOptions options;
    options.headless = true;
    options.executablePath = argv[0];
    options.dataDir = (std::filesystem::temp_directory_path() / "quorbel-bench-playlog-flood").string();
    std::filesystem::remove_all(options.dataDir);
    eng::Runner::Prepare(options);
    eng::Settings::Set("playlog_url", getenv("NOFLOOD") ? std::string("http://127.0.0.1:9/h5/send") : server.url);
    eng::Settings::Set("network_reachable", false);
    Tovric::RegisterGameComponents();

    const long startKb = PeakKilobytes();
    double slowestMs = 0, totalMs = 0;
    long slowestFrame = 0;
    double slowestLaterMs = 0;  // after frame 1, which loads the start scene and the fonts
    {
        eng::Engine engine;
        Tovric::AutoPlayer::Attach();
        eng::SceneManager::LoadScene("Start");
        for (long i = 0; i < frames; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            engine.Step(1.0f / 60.0f);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            if (i > 0) slowestLaterMs = std::max(slowestLaterMs, ms);
            if (ms > slowestMs) {
                slowestMs = ms;
                slowestFrame = i + 1;
            }
            totalMs += ms;
        }
    }
    std::printf(
        "playlog flood: %ld frames, slowest %.1f ms (frame %ld), slowest after frame 1 %.1f ms, mean %.2f ms; server "
        "sent %.1f MiB in all; "
        "peak memory %ld MiB (%ld MiB before the run)\n",
        frames, slowestMs, slowestFrame, slowestLaterMs, totalMs / double(frames), double(server.sent) / (1 << 20),
        PeakKilobytes() / 1024, startKb / 1024);
    std::filesystem::remove_all(options.dataDir);
    return 0;
}
