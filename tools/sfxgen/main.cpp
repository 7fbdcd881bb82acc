// sfxgen: writes the game's sound effects (assets/audio/*.wav) from their descriptions.
//   sfxgen --out assets/audio
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "tools/sfxgen/SoundBook.h"
#include "tools/sfxgen/Synth.h"
#include "tools/sfxgen/WavFile.h"

int main(int argc, char** argv) {
    CLI::App cli{"sfxgen: writes the game's sound effects"};
    std::string out = "assets/audio";
    cli.add_option("--out", out, "folder to write the WAV files into");
    // Returns from main on --help or bad arguments, before any folder or file is created.
    CLI11_PARSE(cli, argc, argv);
    try {
        // Creates missing parent folders too; a folder that already exists is no error.
        std::filesystem::create_directories(out);
        for (const sfx::SoundSpec& s : sfx::SoundBook()) {
            const auto samples = sfx::Render(s.tones, s.peak, s.length);
            sfx::WriteWav(out + "/" + s.file, samples, sfx::kSampleRate);
            std::printf("%s: %.3f s\n", s.file.c_str(), double(samples.size()) / sfx::kSampleRate);
        }
    } catch (const std::exception& e) {
        // The first failure ends the run: files written earlier stay, later sounds are skipped,
        // and the exit code is 1.
        std::fprintf(stderr, "sfxgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
