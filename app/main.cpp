// quorbel: command line, component registration, then the engine from the start scene.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>

#include "engine/base/Log.h"
#include "engine/host/Runner.h"
#include "engine/scene/SceneReadAhead.h"
#include "game/GameRegistration.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/debug/GameDebugView.h"
#include "game/flow/StartUp.h"
#include "game/shell/AssetBundleLauncher.h"
#include "game/shell/BundleLevel.h"
#include "game/ui/ShowScreen.h"
#include "game/ui/StartShown.h"

// Options are parsed and cross-checked first, then the engine runs. A refused combination of
// options returns 2, an exception caught below returns 1, and a finished run returns the runner's
// own code.
int main(int argc, char** argv) {
    CLI::App cli{"quorbel: steer a growing train through curved tracks"};
    eng::RunOptions options;
    options.executablePath = argv[0];
    // -1 stands for "not given". The parser refuses negative values, so a user can still ask for
    // seed 0; careless below works the same way.
    long seed = -1;
    cli.add_flag("--headless", options.headless, "run without a window at a fixed 1/60 s step");
    cli.add_flag("--verbose", options.verbose,
                 "print every log line on the console (headless runs print only warnings and errors)");
    cli.add_option("--frames", options.frames, "stop after N frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", options.dataDir, "persistent data folder (saves, prefs, log)");
    cli.add_option("--seed", seed, "seed of the random generator")->check(CLI::NonNegativeNumber);
    cli.add_option("--settings", options.settingsFile, "settings file whose keys replace the shipped ones")
        ->check(CLI::ExistingFile);
    cli.add_option("--assets", options.assetsDir, "assets folder (found next to the binary by default)")
        ->check(CLI::ExistingDirectory);
    auto* shot = cli.add_option("--screenshot", options.screenshotFile,
                                "write frame N (of --frames N) as a PNG and exit; frames advance at 1/60 s");
    // The parser enforces both rules: a screenshot without --frames, or together with --headless,
    // never gets past the parse.
    shot->needs("--frames")->excludes("--headless");
    cli.add_option("--input", options.inputFile, "replay a scripted input timeline (JSON; see the README)")
        ->check(CLI::ExistingFile);
    bool autoplay = false;
    int levels = 0;
    cli.add_flag("--autoplay", autoplay, "let the built-in player play (swipes and taps through the input)");
    cli.add_option("--levels", levels, "with --autoplay: stop after N levels, printing one line for each")
        ->check(CLI::PositiveNumber);
    std::string stats;
    cli.add_option("--stats", stats, "with --autoplay: write one JSON line per level played to FILE");
    long careless = -1;
    cli.add_option("--careless", careless,
                   "with --autoplay: take a random way on that does not crash, seeded by N (to measure levels)")
        ->check(CLI::NonNegativeNumber);
    std::string show;
    // The accepted words come straight from kNames, so a screen added to that table can be named
    // here without touching this option.
    cli.add_option("--show", show, "open this screen over the home screen once start-up is done")
        ->check(CLI::IsMember(
            std::vector<std::string>(std::begin(Tovric::ShowScreen::kNames), std::end(Tovric::ShowScreen::kNames))));
    std::string bundleLevel;
    cli.add_option("--bundle-level", bundleLevel,
                   "play level NAME from the asset bundles in DATA/AssetBundles in place of the next shipped level");
    cli.set_version_flag("--version", std::string("quorbel ") + QUORBEL_VERSION);
    // This macro returns from main on a bad command line and also after --help or --version, so
    // nothing below runs in those cases.
    CLI11_PARSE(cli, argc, argv);
    // Without --seed, options.seed keeps its own default.
    if (seed >= 0) options.seed = static_cast<uint32_t>(seed);
    // PositiveNumber refuses 0, so levels above 0 means the option was given. These pairings are
    // checked by hand after the parse and share exit code 2.
    if (levels > 0 && !autoplay) {
        std::fprintf(stderr, "quorbel: --levels needs --autoplay\n");
        return 2;
    }
    if (!stats.empty() && !autoplay) {
        std::fprintf(stderr, "quorbel: --stats needs --autoplay\n");
        return 2;
    }
    if (careless >= 0 && !autoplay) {
        std::fprintf(stderr, "quorbel: --careless needs --autoplay\n");
        return 2;
    }
    const auto screen = Tovric::ShowScreen::Parse(show);
    // The values are captured by copy, so the callback does not depend on the locals of main when
    // the engine calls it later.
    options.onEngineReady = [autoplay, levels, stats, careless, screen, bundleLevel] {
        if (!bundleLevel.empty()) Tovric::BundleLevel::Current().Request(bundleLevel);
        if (autoplay) {
            Tovric::AutoPlayer& player = Tovric::AutoPlayer::Attach(levels, stats);
            // Seed 0 also turns this on; only the untouched -1 leaves it off.
            if (careless >= 0) player.SetCareless(static_cast<uint32_t>(careless));
        }
        Tovric::GameDebugView::Attach();
        Tovric::StartShown::Watch();
        if (screen) Tovric::ShowScreen::Attach(*screen);
    };

    // The parser lets --frames 0 through, and that satisfies the needs rule above, so
    // "--screenshot a.png --frames 0" is refused only here.
    if (!options.screenshotFile.empty() && options.frames < 1) {
        std::fprintf(stderr, "quorbel: --screenshot needs --frames N with N of at least 1\n");
        return 2;
    }
    try {
        // Prepare receives the options before anything else in the block runs. The two checks
        // stand ahead of registration, so an exception from either ends the program with 1 before
        // an engine run begins.
        eng::Runner::Prepare(options);
        Tovric::AssetBundleLauncher::CheckSettings();
        Tovric::StartUp::CheckStartScene();
        Tovric::RegisterGameComponents();
        // A headless run returns here and so neither starts nor stops the scene read-ahead.
        if (options.headless) return eng::Runner::RunHeadless(options);
        Tovric::StartUp::ReadScenesAhead();
        const int code = eng::Runner::RunWindow(options);
        // The exit code is held in a local so that the read-ahead can be stopped between the end
        // of the window loop and the return.
        eng::SceneReadAhead::Stop();
        return code;
    } catch (const std::exception& e) {
        eng::Log::Error(e.what());
        std::fprintf(stderr, "quorbel: %s\n", e.what());
        return 1;
    }
}
