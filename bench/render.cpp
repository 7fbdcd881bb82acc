// bench_render: the game's window against the floor of its stack, in one run. bench_floor
// (plain SDL2 + OpenGL, 600 lit boxes in one instanced call) and quorbel (autoplayed from a
// fresh data folder) each run at 540x960, taking turns, several times; the medians give
//   render: quorbel / floor = <frames per second, the game's over the floor's>
//   start: quorbel / floor = <START shown, against the floor's fifth frame drawn>
// and the peak resident memory of each. Both wait on a fence after each swap, so that SDL's
// offscreen driver (the default here, for machines without a display) counts drawn frames.
//
//   bench_render [--runs N] [--frames N]     (defaults: 5 runs of 1200 frames)
// SDL_VIDEODRIVER, when set, picks the driver (x11 under Xvfb, say) for both.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Outcome {
    std::string out;  // what the program printed
    double peakMiB = 0;
};

struct Figures {
    double framesPerSecond = 0;
    double startMs = 0;
    double peakMiB = 0;
};

std::filesystem::path OwnFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

// Runs `argv` to its end with its standard output read into a string; its own peak resident
// memory comes from the kernel's count for that child alone.
std::optional<Outcome> Run(const std::vector<std::string>& argv) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        std::perror(args[0]);
        _exit(127);
    }
    close(pipeFds[1]);
    Outcome o;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) o.out.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_render: %s failed (status %d); it printed:\n%s\n", argv[0].c_str(), status,
                     o.out.c_str());
        return std::nullopt;
    }
    o.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    return o;
}

// The number printed right after `label` in `text`.
std::optional<double> NumberAfter(const std::string& text, const std::string& label) {
    const size_t at = text.find(label);
    if (at == std::string::npos) return std::nullopt;
    const char* start = text.c_str() + at + label.size();
    char* end = nullptr;
    const double v = std::strtod(start, &end);
    if (end == start) return std::nullopt;
    return v;
}

// The number that stands just before `label`: "270.1 frames/s".
std::optional<double> NumberBefore(const std::string& text, const std::string& label) {
    const size_t at = text.find(label);
    if (at == std::string::npos) return std::nullopt;
    size_t begin = at;
    while (begin > 0 && text[begin - 1] == ' ') --begin;
    const size_t end = begin;
    while (begin > 0 && (std::isdigit(static_cast<unsigned char>(text[begin - 1])) || text[begin - 1] == '.')) --begin;
    if (begin == end) return std::nullopt;
    return std::strtod(text.c_str() + begin, nullptr);
}

std::optional<Figures> RunFloor(const std::filesystem::path& folder, long frames) {
    const auto o = Run({(folder / "bench_floor").string(), "--frames", std::to_string(frames)});
    if (!o) return std::nullopt;
    const auto fps = NumberBefore(o->out, "frames/s");
    const auto start = NumberAfter(o->out, "fifth frame ");
    if (!fps || !start) {
        std::fprintf(stderr, "bench_render: bench_floor printed no figures:\n%s\n", o->out.c_str());
        return std::nullopt;
    }
    return Figures{*fps, *start, o->peakMiB};
}

std::optional<Figures> RunGame(const std::filesystem::path& folder, long frames, const std::filesystem::path& scratch) {
    // A fresh data folder each time: every run starts as a first start does, at the window's
    // default size, and none learns from the one before.
    const std::filesystem::path data = scratch / "data";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    const auto o = Run({(folder / "quorbel").string(), "--autoplay", "--seed", "1", "--frames", std::to_string(frames),
                        "--data-dir", data.string(), "--settings", (scratch / "settings.json").string()});
    if (!o) return std::nullopt;
    const auto fps = NumberBefore(o->out, "frames/s");
    const auto startFrame = NumberAfter(o->out, "START first shown in frame ");
    const size_t comma = o->out.find(", ", o->out.find("START first shown"));
    const auto startMs = comma == std::string::npos ? std::nullopt : NumberAfter(o->out.substr(comma), ", ");
    if (!fps || !startFrame || !startMs) {
        std::fprintf(stderr, "bench_render: quorbel printed no figures:\n%s\n", o->out.c_str());
        return std::nullopt;
    }
    return Figures{*fps, *startMs, o->peakMiB};
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

Figures Medians(const std::vector<Figures>& runs) {
    std::vector<double> fps, start, peak;
    for (const Figures& f : runs) {
        fps.push_back(f.framesPerSecond);
        start.push_back(f.startMs);
        peak.push_back(f.peakMiB);
    }
    return {Median(fps), Median(start), Median(peak)};
}

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

void Print(const char* who, const char* start, const Figures& f) {
    std::printf("%-8s %6.1f frames/s, %s %4.0f ms, peak RSS %6.1f MiB\n", who, f.framesPerSecond, start, f.startMs,
                f.peakMiB);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    long frames = 1200;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::max(10L, std::strtol(argv[++i], nullptr, 10));
        } else {
            std::fprintf(stderr, "usage: bench_render [--runs N] [--frames N]\n");
            return 2;
        }
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::filesystem::path folder = OwnFolder();
    char scratchName[] = "/tmp/quorbel-bench-render-XXXXXX";
    if (!mkdtemp(scratchName)) {
        std::perror("bench_render: mkdtemp");
        return 1;
    }
    const std::filesystem::path scratch = scratchName;
    // Frames as fast as they can be drawn: no waiting for a display's refresh.
    std::ofstream(scratch / "settings.json") << R"({"window_vsync": false})" << '\n';

    std::printf("bench_render: %d runs of %ld frames each at 540x960, %s driver; load average %s\n", runs, frames,
                std::getenv("SDL_VIDEODRIVER"), LoadAverage().c_str());
    std::vector<Figures> floorRuns, gameRuns;
    bool ok = true;
    for (int i = 0; i < runs && ok; ++i) {
        // Taking turns, and each first in every other run, so that a change in the machine's
        // load falls on both alike.
        for (int k = 0; k < 2 && ok; ++k) {
            const bool floorNow = (i + k) % 2 == 0;
            const auto f = floorNow ? RunFloor(folder, frames) : RunGame(folder, frames, scratch);
            if (!f) {
                ok = false;
                break;
            }
            (floorNow ? floorRuns : gameRuns).push_back(*f);
            Print(floorNow ? "floor" : "quorbel", floorNow ? "fifth frame" : "START      ", *f);
            std::fflush(stdout);
        }
    }
    std::filesystem::remove_all(scratch);
    if (!ok) return 1;

    const Figures floor = Medians(floorRuns), game = Medians(gameRuns);
    std::printf("medians of %d runs (load average now %s):\n", runs, LoadAverage().c_str());
    Print("floor", "fifth frame", floor);
    Print("quorbel", "START      ", game);
    std::printf("render: quorbel / floor = %.2f\n", game.framesPerSecond / floor.framesPerSecond);
    std::printf("start: quorbel / floor = %.2f\n", game.startMs / floor.startMs);
    std::printf("peak RSS: quorbel / floor = %.2f\n", game.peakMiB / floor.peakMiB);
    return 0;
}
