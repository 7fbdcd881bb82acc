#include "tools/sfxgen/SoundBook.h"

namespace sfx {

namespace {

// A plucked note: quick attack, then a fall whose speed sets how long it rings.
Tone Note(float start, float duration, float freq, float gain = 1, float decay = 12, Wave wave = Wave::Sine) {
    return Tone{start, duration, freq, freq, wave, gain, 0.004f, decay, 1};
}

Tone Glide(float start, float duration, float from, float to, Wave wave, float gain, float decay) {
    return Tone{start, duration, from, to, wave, gain, 0.003f, decay, 1};
}

Tone Noise(float start, float duration, float gain, float decay, float lowPass) {
    return Tone{start, duration, 0, 0, Wave::Noise, gain, 0.002f, decay, lowPass};
}

// The background music: four bars at 120 beats a minute over C, A minor, F and G, a bass on
// every beat, soft chords after it, a small tune on top and a hat on every eighth. Every note
// ends inside the eight seconds, and a beat is a whole number of samples, so the loop joins
// its end to its start without a seam.
SoundSpec Music() {
    constexpr float kBeat = 0.5f;
    struct Bar {
        float bass;
        float chord[3];
        float tune[8];  // one note per eighth, 0 for a rest
    };
    const float C3 = 130.81f, F2 = 87.31f, G2 = 98.0f, A2 = 110.0f;
    const float A3 = 220.0f, B3 = 246.94f, C4 = 261.63f, D4 = 293.66f, E4 = 329.63f, F3 = 174.61f, G3 = 196.0f,
                A4 = 440.0f, G4 = 392.0f, C5 = 523.25f, D5 = 587.33f, E5 = 659.26f, F4 = 349.23f, B4 = 493.88f;
    const Bar bars[] = {
        {C3, {C4, E4, G4}, {E5, 0, G4, 0, C5, D5, E5, 0}},
        {A2, {A3, C4, E4}, {C5, 0, A4, 0, E4, 0, A4, C5}},
        {F2, {F3, A3, C4}, {A4, 0, C5, 0, F4, A4, C5, 0}},
        {G2, {G3, B3, D4}, {B4, 0, D5, 0, G4, 0, B4, D5}},
    };
    SoundSpec spec{"music_loop.wav", {}, 0.55f, 16 * kBeat};
    std::vector<Tone>& t = spec.tones;
    for (int b = 0; b < 4; ++b) {
        for (int k = 0; k < 4; ++k) {
            const float at = float(b * 4 + k) * kBeat;
            t.push_back(Note(at, kBeat * 0.9f, bars[b].bass, 0.7f, 4, Wave::Triangle));
            for (float f : bars[b].chord) t.push_back(Note(at + kBeat / 2, kBeat * 0.45f, f, 0.16f, 7));
        }
        for (int e = 0; e < 8; ++e) {
            const float at = float(b * 4) * kBeat + float(e) * kBeat / 2;
            if (bars[b].tune[e] > 0) t.push_back(Note(at, kBeat * 0.48f, bars[b].tune[e], 0.32f, 6, Wave::Triangle));
            t.push_back(Noise(at, 0.035f, e % 2 ? 0.1f : 0.06f, 90, 0.9f));
        }
    }
    return spec;
}

std::vector<SoundSpec> Build() {
    // Pitches of the notes used below (equal temperament, A4 = 440 Hz).
    const float C4 = 261.63f, E4 = 329.63f, G4 = 392.0f;
    const float C5 = 523.25f, E5 = 659.26f, G5 = 783.99f, B5 = 987.77f, C6 = 1046.5f, E6 = 1318.5f, G6 = 1568.0f,
                C7 = 2093.0f;
    return {
        // A short dry tick: the UI must answer a tap without getting in the way.
        {"button_click.wav", {Note(0, 0.05f, 1400, 1, 70, Wave::Triangle), Noise(0, 0.015f, 0.3f, 200, 0.5f)}},
        // The saw biting into the trunk: a rasp with a low knock under it.
        {"tree_cut.wav",
         {Noise(0, 0.16f, 0.8f, 18, 0.35f), Glide(0, 0.12f, 180, 90, Wave::Triangle, 0.7f, 25),
          Glide(0.03f, 0.08f, 900, 700, Wave::Square, 0.12f, 30)}},
        // Two bright notes, the classic coin.
        {"gold_pickup.wav",
         {Note(0, 0.07f, B5, 0.8f, 20, Wave::Square), Note(0.06f, 0.16f, E6, 0.8f, 16, Wave::Square)}},
        // Brakes: a falling tone and a hiss that dies away.
        {"train_stop.wav", {Glide(0, 0.28f, 620, 260, Wave::Triangle, 0.8f, 7), Noise(0.02f, 0.26f, 0.35f, 10, 0.8f)}},
        // Each wagon cheering after a forest is cleared: a warm rising pair.
        {"tree_finish.wav", {Note(0, 0.1f, C5, 0.9f, 14), Note(0.08f, 0.16f, G5, 0.9f, 12)}},
        // Each wagon cheering after a gold stage: brighter and higher.
        {"gold_finish.wav",
         {Note(0, 0.09f, E6, 0.7f, 16, Wave::Square), Note(0.07f, 0.16f, G6, 0.7f, 14, Wave::Square)}},
        // The bonus level begins: a short fanfare.
        {"gold_stage_start.wav",
         {Note(0, 0.12f, G5, 0.8f, 10, Wave::Square), Note(0.11f, 0.12f, C6, 0.8f, 10, Wave::Square),
          Note(0.22f, 0.3f, E6, 0.8f, 6, Wave::Square)}},
        // The level is won: a rising major arpeggio that rings out.
        {"level_finish.wav",
         {Note(0, 0.15f, C5, 0.9f, 8), Note(0.12f, 0.15f, E5, 0.9f, 8), Note(0.24f, 0.15f, G5, 0.9f, 8),
          Note(0.36f, 0.4f, C6, 1, 5), Note(0.36f, 0.4f, E6, 0.3f, 6)}},
        // A wagon joins the train: a quick upward blip.
        {"train_grow.wav", {Glide(0, 0.11f, 380, 820, Wave::Triangle, 0.9f, 10)}},
        // The head runs into a wagon: a heavy low thump, a crunch of metal and a rattle that
        // settles. It has to be felt over the music, so it sits low and starts at full force.
        {"crash.wav",
         {Glide(0, 0.35f, 140, 45, Wave::Sine, 1, 9), Noise(0, 0.45f, 0.9f, 9, 0.3f),
          Glide(0.01f, 0.18f, 520, 260, Wave::Square, 0.25f, 18), Noise(0.12f, 0.3f, 0.35f, 12, 0.7f),
          Glide(0.2f, 0.15f, 300, 180, Wave::Square, 0.12f, 20)}},
        // The fail panel opens: three falling notes, soft enough not to scold.
        {"fail.wav",
         {Note(0, 0.2f, G4, 0.8f, 6, Wave::Triangle), Note(0.18f, 0.2f, E4, 0.8f, 6, Wave::Triangle),
          Glide(0.36f, 0.55f, C4, 246.94f, Wave::Triangle, 0.85f, 3.5f)}},
        // A train unlocked or a chest box opened: a sparkling run up that rings out.
        {"unlock.wav",
         {Note(0, 0.12f, C6, 0.6f, 12), Note(0.06f, 0.12f, E6, 0.6f, 12), Note(0.12f, 0.14f, G6, 0.6f, 12),
          Note(0.18f, 0.45f, C7, 0.7f, 6), Note(0.18f, 0.45f, C6, 0.35f, 5, Wave::Triangle),
          Noise(0.18f, 0.06f, 0.1f, 40, 0.9f)}},
        Music(),
    };
}

}  // namespace

const std::vector<SoundSpec>& SoundBook() {
    static const std::vector<SoundSpec> book = Build();
    return book;
}

}  // namespace sfx
