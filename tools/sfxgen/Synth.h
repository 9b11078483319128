#pragma once
// The sound generator's building blocks: oscillators with pitch sweeps, noise, envelopes, filters and
// mixing on float sample buffers (full scale ±1) at one rate. Every step is plain arithmetic on our own
// noise sequence, so the same recipe gives the same samples every time.

#include <cstdint>
#include <functional>
#include <vector>

namespace sfxgen {

inline constexpr int kRate = 44100;  // Hz, every clip's rate

using Buffer = std::vector<float>;

// Whole samples in `seconds`.
int samplesIn(double seconds);
// 440 Hz × 2^((midi − 69) / 12).
double midiHz(double midi);
double decibels(double db);  // the linear gain of `db`

// ---- sources ----
enum class Wave { Sine, Triangle, Square, Saw };

struct Tone {
    Wave wave = Wave::Sine;
    double seconds = 0.1;
    double startHz = 440.0;
    double endHz = 440.0;       // an exponential glide from startHz to endHz over the tone
    double duty = 0.5;          // Square: the high part of a cycle
    double vibratoHz = 0.0;     // vibrato rate; 0 for none
    double vibratoDepth = 0.0;  // relative frequency swing (0.01 = ±1%)
};
// The tone's samples at unit amplitude (squares and saws band-limited at their edges).
Buffer tone(const Tone& t);

// A fixed noise sequence (32-bit xorshift), uniform in [−1, 1).
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float next();
    Buffer samples(double seconds);

private:
    std::uint32_t state_;
};

// ---- shaping ----
// Attack rising linearly, then an exponential fall reaching −60 dB after `decaySeconds`.
void percussive(Buffer& b, double attackSeconds, double decaySeconds);
// Linear attack, sustain at 1, linear release over the last `releaseSeconds`.
void attackRelease(Buffer& b, double attackSeconds, double releaseSeconds);
// Multiplies by `gain`.
void scale(Buffer& b, double gain);

// ---- filters (two-pole, 12 dB per octave) ----
void lowPass(Buffer& b, double cutoffHz, double q = 0.707);
void highPass(Buffer& b, double cutoffHz, double q = 0.707);
// The low and high pass of a loop: the filter runs over it once to settle, then again for the output, so
// that the end flows into the start.
void lowPassLoop(Buffer& b, double cutoffHz);
void highPassLoop(Buffer& b, double cutoffHz);
// A band pass whose centre glides exponentially from `startHz` to `endHz` over the buffer.
void bandSweep(Buffer& b, double startHz, double endHz, double q);

// ---- mixing ----
// Adds `source` × `gain` into `target` from sample `at`, growing `target` as needed.
void mixInto(Buffer& target, const Buffer& source, int at, double gain = 1.0);
// Adds `source` × `gain` into a loop of target.size() samples from `at`, wrapping the tail to the start.
void mixAround(Buffer& target, const Buffer& source, long at, double gain = 1.0);

// ---- finishing ----
double peak(const Buffer& b);
double rms(const Buffer& b);
// Removes the mean with a window that is zero at both ends, so the ends stay where they are.
void removeOffsetKeepingEnds(Buffer& b);
// Short linear fades at both ends (seconds), so a clip starts and ends in silence.
void fadeEnds(Buffer& b, double seconds);
// Adds `seconds` of silence before and after.
void surroundWithSilence(Buffer& b, double seconds);
// 16-bit samples, rounded to nearest and held to the range.
std::vector<std::int16_t> toPcm16(const Buffer& b);

}  // namespace sfxgen
