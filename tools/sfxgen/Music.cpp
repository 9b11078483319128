// The music loops: a pentatonic melody over a bass line and a drum pattern, sixteen bars long. Every note
// is mixed into the loop at its place and a tail that runs past the end wraps to the start, so the loop
// plays on without a seam.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "tools/sfxgen/SoundBank.h"
#include "tools/sfxgen/Synth.h"

namespace sfxgen {

namespace {

constexpr int kBars = 16;
constexpr int kStepsPerBar = 16;  // sixteenth notes
constexpr double kTopHz = 7500.0;
constexpr double kLowHz = 25.0;  // below the bass: the kicks' one-sided swing is taken out

enum class Feel { Calm, Driving };

struct Chord {
    int root;  // semitones above the key
    bool minor;
};

struct Song {
    std::string file;
    double bpm;
    int key;                      // MIDI note of the key
    std::array<int, 5> scale;     // the pentatonic scale, semitones above the key
    std::array<Chord, 4> chords;  // one per bar, repeating
    unsigned seed;                // the melody's choices
    Feel feel;
};

// A note of the melody: start and length in sixteenths from the bar's start, and scale degree.
struct Note {
    int step;
    int length;
    int degree;  // index into the scale, counting on through the octaves
};

// Rhythms of one bar of melody: start and length of each note, in sixteenths.
const std::vector<std::vector<std::array<int, 2>>> kRhythms = {
    {{0, 4}, {4, 2}, {6, 2}, {8, 6}},
    {{0, 2}, {2, 2}, {4, 4}, {10, 2}, {12, 4}},
    {{0, 6}, {6, 2}, {8, 2}, {10, 2}, {12, 4}},
    {{0, 3}, {3, 3}, {6, 2}, {8, 8}},
    {{2, 2}, {4, 2}, {6, 2}, {8, 4}, {12, 2}, {14, 2}},
};

// A small fixed sequence for the composer's choices.
class Choices {
public:
    explicit Choices(unsigned seed) : state_(seed * 2654435761u + 1u) {}
    int below(int n) {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<int>((state_ >> 16) % static_cast<unsigned>(n));
    }

private:
    unsigned state_;
};

double degreeMidi(const Song& song, int degree) {
    const int octave = degree >= 0 ? degree / 5 : -((-degree + 4) / 5);
    const int within = degree - 5 * octave;
    return song.key + 12 * octave + song.scale[static_cast<std::size_t>(within)];
}

// The scale degree nearest the chord's root (its colour on the bar's first beat).
int chordDegree(const Song& song, const Chord& chord, int around) {
    int best = around;
    double bestDistance = 1e9;
    for (int d = around - 5; d <= around + 5; ++d) {
        const double distance =
            std::abs(std::fmod(degreeMidi(song, d) - song.key - chord.root + 120.0, 12.0));
        const double score = std::min(distance, 12.0 - distance) * 10.0 + std::abs(d - around);
        if (score < bestDistance) {
            bestDistance = score;
            best = d;
        }
    }
    return best;
}

// One bar of melody: a rhythm, the first note on the chord, then a walk of small steps.
std::vector<Note> composeBar(const Song& song, const Chord& chord, Choices& choices, int& degree) {
    std::vector<Note> bar;
    const auto& rhythm = kRhythms[static_cast<std::size_t>(choices.below(static_cast<int>(kRhythms.size())))];
    for (std::size_t i = 0; i < rhythm.size(); ++i) {
        if (i == 0) {
            degree = chordDegree(song, chord, degree);
        } else {
            degree += choices.below(5) - 2;  // −2 .. +2 degrees
        }
        degree = std::clamp(degree, 3, 11);  // about an octave and a half above the key
        bar.push_back({rhythm[i][0], rhythm[i][1], degree});
    }
    return bar;
}

// Sixteen bars as A A' B A'': the first phrase, again with a new last bar, a second phrase, and the first
// coming home to the key on its last note.
std::vector<std::vector<Note>> composeMelody(const Song& song) {
    Choices choices(song.seed);
    int degree = 5;
    std::vector<std::vector<Note>> phraseA, phraseB;
    for (int bar = 0; bar < 4; ++bar) phraseA.push_back(composeBar(song, song.chords[bar], choices, degree));
    for (int bar = 0; bar < 4; ++bar) phraseB.push_back(composeBar(song, song.chords[bar], choices, degree));
    std::vector<Note> turn = composeBar(song, song.chords[3], choices, degree);

    std::vector<std::vector<Note>> bars = phraseA;
    bars.insert(bars.end(), phraseA.begin(), phraseA.end() - 1);
    bars.push_back(turn);
    bars.insert(bars.end(), phraseB.begin(), phraseB.end());
    bars.insert(bars.end(), phraseA.begin(), phraseA.end());
    bars.back().back().degree = 5;  // the key, an octave up
    return bars;
}

// ---- instruments ----

Buffer leadNote(const Song& song, double midi, double seconds) {
    const double hz = midiHz(midi);
    Buffer b;
    if (song.feel == Feel::Calm) {
        b = tone({Wave::Triangle, seconds, hz, hz, 0.5, 5.0, 0.006});
        mixInto(b, tone({Wave::Sine, seconds, 2.0 * hz, 2.0 * hz}), 0, 0.25);
    } else {
        b = tone({Wave::Square, seconds, hz, hz, 0.25, 6.0, 0.005});
        lowPass(b, 3000.0);
        mixInto(b, tone({Wave::Triangle, seconds, hz, hz}), 0, 0.5);
    }
    attackRelease(b, 0.012, std::min(0.08, seconds / 2.0));
    return b;
}

Buffer bassNote(double midi, double seconds) {
    const double hz = midiHz(midi);
    Buffer b = tone({Wave::Triangle, seconds, hz, hz});
    Buffer edge = tone({Wave::Square, seconds, hz, hz});
    lowPass(edge, 700.0);
    mixInto(b, edge, 0, 0.25);
    attackRelease(b, 0.006, std::min(0.06, seconds / 2.0));
    return b;
}

Buffer padNote(double midi, double seconds) {
    const double hz = midiHz(midi);
    Buffer b = tone({Wave::Sine, seconds, hz, hz, 0.5, 0.3, 0.003});
    attackRelease(b, 0.25, 0.35);
    return b;
}

Buffer kick() {
    Buffer b = tone({Wave::Sine, 0.3, 130.0, 42.0});
    percussive(b, 0.002, 0.28);
    return b;
}

Buffer snare() {
    Noise noise(71);
    Buffer b = noise.samples(0.18);
    bandSweep(b, 1900.0, 1500.0, 0.8);
    percussive(b, 0.001, 0.16);
    Buffer body = tone({Wave::Triangle, 0.1, 190.0, 160.0});
    percussive(body, 0.001, 0.09);
    mixInto(b, body, 0, 0.5);
    return b;
}

Buffer hat() {
    Noise noise(72);
    Buffer b = noise.samples(0.05);
    highPass(b, 5000.0);
    lowPass(b, kTopHz);
    percussive(b, 0.0005, 0.045);
    return b;
}

// ---- arrangement ----

class Loop {
public:
    explicit Loop(const Song& song)
        : stepSamples_(kRate * 60.0 / song.bpm / 4.0),
          mix_(static_cast<std::size_t>(std::lround(stepSamples_ * kStepsPerBar * kBars))) {}

    void add(const Buffer& sound, int bar, double step, double gain) {
        mixAround(mix_, sound, std::lround((bar * kStepsPerBar + step) * stepSamples_), gain);
    }
    double seconds(double steps) const { return steps * stepSamples_ / kRate; }
    Buffer take() { return std::move(mix_); }

private:
    double stepSamples_;
    Buffer mix_;
};

void addDrums(const Song& song, Loop& loop) {
    const Buffer k = kick(), s = snare(), h = hat();
    for (int bar = 0; bar < kBars; ++bar) {
        for (int step = 0; step < kStepsPerBar; ++step) {
            const bool beat = step % 4 == 0;
            if (song.feel == Feel::Calm) {
                if (step == 0 || step == 8 || (step == 10 && bar % 4 == 3)) loop.add(k, bar, step, 0.55);
                if (step == 4 || step == 12) loop.add(s, bar, step, 0.3);
                if (step % 2 == 0) loop.add(h, bar, step, beat ? 0.12 : 0.07);
            } else {
                if (beat || (step == 14 && bar % 2 == 1)) loop.add(k, bar, step, 0.6);
                if (step == 4 || step == 12) loop.add(s, bar, step, 0.4);
                loop.add(h, bar, step, step % 2 == 0 ? 0.12 : 0.06);
            }
        }
    }
}

void addBass(const Song& song, Loop& loop) {
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = song.chords[static_cast<std::size_t>(bar % 4)];
        const double root = song.key - 24 + chord.root;
        if (song.feel == Feel::Calm) {
            loop.add(bassNote(root, loop.seconds(7.5)), bar, 0, 0.5);
            loop.add(bassNote(root + 7, loop.seconds(7.5)), bar, 8, 0.45);
        } else {
            for (int step = 0; step < kStepsPerBar; step += 2) {
                const double note = step % 4 == 2 ? root + 12 : root;
                loop.add(bassNote(note, loop.seconds(1.8)), bar, step, 0.45);
            }
        }
    }
}

void addPad(const Song& song, Loop& loop) {
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = song.chords[static_cast<std::size_t>(bar % 4)];
        const double root = song.key - 12 + chord.root;
        for (const double interval : {0.0, chord.minor ? 3.0 : 4.0, 7.0})
            loop.add(padNote(root + interval, loop.seconds(kStepsPerBar)), bar, 0, 0.07);
    }
}

void addMelody(const Song& song, Loop& loop) {
    const std::vector<std::vector<Note>> bars = composeMelody(song);
    for (int bar = 0; bar < kBars; ++bar) {
        for (const Note& note : bars[static_cast<std::size_t>(bar)]) {
            const double midi = degreeMidi(song, note.degree);
            loop.add(leadNote(song, midi, loop.seconds(note.length - 0.3)), bar, note.step, 0.32);
        }
    }
}

ef::AudioClip render(const Song& song) {
    Loop loop(song);
    addDrums(song, loop);
    addBass(song, loop);
    if (song.feel == Feel::Calm) addPad(song, loop);
    addMelody(song, loop);
    Buffer mix = loop.take();
    lowPassLoop(mix, kTopHz);
    highPassLoop(mix, kLowHz);
    double mean = 0.0;
    for (const float s : mix) mean += s;
    mean /= static_cast<double>(mix.size());
    for (float& s : mix) s = static_cast<float>(s - mean);  // the same shift everywhere keeps the loop whole
    scale(mix, decibels(kMusicRmsDecibels) / rms(mix));
    ef::AudioClip clip;
    clip.name = song.file;
    clip.sampleRate = kRate;
    clip.channels = 1;
    clip.samples = toPcm16(mix);
    return clip;
}

}  // namespace

std::vector<ef::AudioClip> musicClips() {
    // The menu: 100 bpm in C major pentatonic over I–vi–IV–V (16 bars, 38.4 s).
    const Song menu{
        "music_menu.ogg", 100.0, 60, {0, 2, 4, 7, 9}, {{{0, false}, {9, true}, {5, false}, {7, false}}}, 7,
        Feel::Calm};
    // The level: 120 bpm in E minor pentatonic over i–VI–VII–i (16 bars, 32 s).
    const Song level{
        "music_level.ogg", 120.0, 64, {0, 3, 5, 7, 10}, {{{0, true}, {8, false}, {10, false}, {0, true}}}, 3,
        Feel::Driving};
    return {render(menu), render(level)};
}

}  // namespace sfxgen
