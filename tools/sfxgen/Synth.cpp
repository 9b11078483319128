/*
 * Makes sounds as float buffers: a source (an oscillator tone or noise) fills one, then envelopes,
 * filters and mixing change it in place until it is turned into 16-bit samples. Every filter runs
 * the same two-pole section, whose coefficients are set apart from its memory, so a sweep can
 * retune it in mid-run. A filter starts from zero memory on each call, so a buffer has to be
 * filtered whole, not in pieces. Only a noise source carries state from one call to the next.
 */
#include "tools/sfxgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfxgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kMinus60Db = 6.907755278982137;  // ln(1000): e^-x is −60 dB

double fraction(double x) {
    return x - std::floor(x);
}

// The correction that rounds a unit-height-per-side step spread over one sample period (phase step dt).
double blep(double t, double dt) {
    // Just after an edge the value runs from −1 up to 0, and just before it from 0 up to +1. On a
    // rising edge the naive −1 and +1 thus both become 0 at the edge itself, and samples more than
    // one step away are untouched.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double waveAt(Wave wave, double phase, double dt, double duty) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            // Phase 0 gives 1 − 4 × 0.25 = 0, phase 0.25 the peak +1 and phase 0.75 the trough −1.
            return 1.0 - 4.0 * std::abs(fraction(phase + 0.25) - 0.5);  // starts at 0, rising
        case Wave::Square:
            // The rise is at phase 0 and the fall at `duty`, so the second correction is measured
            // from `duty` and subtracted.
            return (phase < duty ? 1.0 : -1.0) + blep(phase, dt) - blep(fraction(phase - duty + 1.0), dt);
        case Wave::Saw:
            // The jump at the wrap goes down, from +1 to −1, hence the minus sign.
            return 2.0 * phase - 1.0 - blep(phase, dt);
    }
    return 0.0;
}

// A two-pole section (direct form I) with coefficients already divided by a0.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    float run(float in) {
        const double y = b0 * in + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value must be saved before the newer one overwrites it. The memory stays in
        // double; only the output is rounded to float.
        x2 = x1;
        x1 = in;
        y2 = y1;
        y1 = y;
        return static_cast<float>(y);
    }
};

enum class Shape { LowPass, HighPass, BandPass };

// The cookbook coefficients of a two-pole filter at `hz`, keeping the section's state.
void tune(Biquad& f, Shape shape, double hz, double q) {
    // The limit, 19845 Hz, keeps w below π. At π the sine and so alpha would be 0, and beyond it
    // negative, which makes the filter unstable.
    const double w = kTwoPi * std::min(hz, 0.45 * kRate) / kRate;
    const double cosw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    switch (shape) {
        case Shape::LowPass:
            f.b0 = f.b2 = (1.0 - cosw) / 2.0 / a0;
            f.b1 = (1.0 - cosw) / a0;
            break;
        case Shape::HighPass:
            f.b0 = f.b2 = (1.0 + cosw) / 2.0 / a0;
            f.b1 = -(1.0 + cosw) / a0;
            break;
        case Shape::BandPass:
            f.b0 = alpha / a0;
            f.b1 = 0.0;
            f.b2 = -alpha / a0;
            break;
    }
    f.a1 = -2.0 * cosw / a0;
    f.a2 = (1.0 - alpha) / a0;
}

void filter(Buffer& b, Shape shape, double hz, double q) {
    Biquad f;
    tune(f, shape, hz, q);
    for (float& s : b) s = f.run(s);
}

void filterLoop(Buffer& b, Shape shape, double hz) {
    Biquad f;
    tune(f, shape, hz, 0.707);
    // The output is dropped and the buffer left as it was: this pass only brings the memory to
    // what it holds at the loop's end, where the next pass begins.
    for (const float s : b) f.run(s);
    for (float& s : b) s = f.run(s);
}

}  // namespace

int samplesIn(double seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}

double midiHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

double decibels(double db) {
    return std::pow(10.0, db / 20.0);
}

Buffer tone(const Tone& t) {
    const int n = samplesIn(t.seconds);
    Buffer out(static_cast<std::size_t>(std::max(n, 0)));
    // Both frequencies must be above zero for the glide to work: 130 to 42 Hz passes about 73.9 Hz
    // halfway.
    const double ratio = t.endHz / t.startHz;
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double time = static_cast<double>(i) / kRate;
        double hz = t.startHz * std::pow(ratio, static_cast<double>(i) / n);
        if (t.vibratoHz > 0.0) hz *= 1.0 + t.vibratoDepth * std::sin(kTwoPi * t.vibratoHz * time);
        const double dt = hz / kRate;
        out[static_cast<std::size_t>(i)] = static_cast<float>(waveAt(t.wave, phase, dt, t.duty));
        // Summing the phase step by step keeps the wave unbroken while the pitch moves. The wrap
        // keeps it in [0, 1), as the edge corrections need.
        phase = fraction(phase + dt);
    }
    return out;
}

float Noise::next() {
    // A state of 0 would stay 0 for good, which is why the constructor replaces a zero seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so 0 gives −1 and the largest value stays just below 1.
    return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

Buffer Noise::samples(double seconds) {
    Buffer out(static_cast<std::size_t>(samplesIn(seconds)));
    for (float& s : out) s = next();
    return out;
}

void percussive(Buffer& b, double attackSeconds, double decaySeconds) {
    // At least one sample avoids a division by zero, and the first sample is silent even with no
    // attack.
    const int attack = std::max(1, samplesIn(attackSeconds));
    for (std::size_t i = 0; i < b.size(); ++i) {
        const int k = static_cast<int>(i);
        const double gain = k < attack ? static_cast<double>(k) / attack
                                       : std::exp(-kMinus60Db * (k - attack) / (decaySeconds * kRate));
        b[i] = static_cast<float>(b[i] * gain);
    }
}

void attackRelease(Buffer& b, double attackSeconds, double releaseSeconds) {
    const int n = static_cast<int>(b.size());
    const int attack = std::max(1, samplesIn(attackSeconds));
    const int release = std::max(1, samplesIn(releaseSeconds));
    for (int i = 0; i < n; ++i) {
        double gain = 1.0;
        if (i < attack) gain = static_cast<double>(i) / attack;
        // Where attack and release overlap in a short buffer the lower gain wins, so there is no
        // jump; the last sample is exactly 0.
        if (i >= n - release) gain = std::min(gain, static_cast<double>(n - 1 - i) / release);
        b[static_cast<std::size_t>(i)] = static_cast<float>(b[static_cast<std::size_t>(i)] * gain);
    }
}

void scale(Buffer& b, double gain) {
    for (float& s : b) s = static_cast<float>(s * gain);
}

void lowPass(Buffer& b, double cutoffHz, double q) {
    filter(b, Shape::LowPass, cutoffHz, q);
}

void lowPassLoop(Buffer& b, double cutoffHz) {
    filterLoop(b, Shape::LowPass, cutoffHz);
}

void highPassLoop(Buffer& b, double cutoffHz) {
    filterLoop(b, Shape::HighPass, cutoffHz);
}

void highPass(Buffer& b, double cutoffHz, double q) {
    filter(b, Shape::HighPass, cutoffHz, q);
}

void bandSweep(Buffer& b, double startHz, double endHz, double q) {
    constexpr std::size_t kRetuneEvery = 16;  // samples between coefficient updates
    Biquad f;
    const double ratio = endHz / startHz;
    for (std::size_t i = 0; i < b.size(); ++i) {
        // Index 0 is tuned before the first sample runs. Retuning leaves the filter's memory
        // alone, so the sweep goes on without a click.
        if (i % kRetuneEvery == 0)
            tune(f, Shape::BandPass, startHz * std::pow(ratio, static_cast<double>(i) / b.size()), q);
        b[i] = f.run(b[i]);
    }
}

void mixInto(Buffer& target, const Buffer& source, int at, double gain) {
    // A negative `at` counts as 0: the source is moved to the start, not cut.
    const std::size_t start = static_cast<std::size_t>(std::max(at, 0));
    if (target.size() < start + source.size()) target.resize(start + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i)
        target[start + i] = static_cast<float>(target[start + i] + source[i] * gain);
}

void mixAround(Buffer& target, const Buffer& source, long at, double gain) {
    const long n = static_cast<long>(target.size());
    if (n == 0) return;
    // The remainder of a negative number is negative in C++, so n is added: −3 in a loop of 10
    // becomes 7. A source longer than the loop wraps again and adds onto itself.
    long index = ((at % n) + n) % n;
    for (const float s : source) {
        target[static_cast<std::size_t>(index)] =
            static_cast<float>(target[static_cast<std::size_t>(index)] + s * gain);
        if (++index == n) index = 0;
    }
}

double peak(const Buffer& b) {
    double p = 0.0;
    for (const float s : b) p = std::max(p, static_cast<double>(std::abs(s)));
    return p;
}

double rms(const Buffer& b) {
    if (b.empty()) return 0.0;
    double sum = 0.0;
    for (const float s : b) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(b.size()));
}

void removeOffsetKeepingEnds(Buffer& b) {
    // With fewer than three samples no weight lies between the ends, and the division below would
    // have nothing to stand on.
    if (b.size() < 3) return;
    const double last = static_cast<double>(b.size() - 1);
    double sum = 0.0, weights = 0.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double w = std::pow(std::sin(std::numbers::pi * static_cast<double>(i) / last), 2.0);
        sum += b[i];
        weights += w;
    }
    // Dividing by the weights' sum makes the shifts add up to the whole offset: five samples of
    // 0.1 have weights 0, 0.5, 1, 0.5, 0, so 0.5 / 2 = 0.25, and the new sum is 0.
    const double offset = sum / weights;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double w = std::pow(std::sin(std::numbers::pi * static_cast<double>(i) / last), 2.0);
        b[i] = static_cast<float>(b[i] - offset * w);
    }
}

void fadeEnds(Buffer& b, double seconds) {
    // Half the length at most, so the two fades never cover the same sample.
    const std::size_t n = std::min(b.size() / 2, static_cast<std::size_t>(std::max(1, samplesIn(seconds))));
    for (std::size_t i = 0; i < n; ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(n);
        b[i] *= gain;
        b[b.size() - 1 - i] *= gain;
    }
}

void surroundWithSilence(Buffer& b, double seconds) {
    const auto silent = static_cast<std::size_t>(samplesIn(seconds));
    b.insert(b.begin(), silent, 0.0f);
    b.insert(b.end(), silent, 0.0f);
}

std::vector<std::int16_t> toPcm16(const Buffer& b) {
    std::vector<std::int16_t> out(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
        const long v = std::lround(static_cast<double>(b[i]) * 32767.0);
        // Clamped before narrowing, or a loud sample would wrap to the other sign: 1.2 gives 39320
        // and is held at 32767.
        out[i] = static_cast<std::int16_t>(std::clamp(v, -32768L, 32767L));
    }
    return out;
}

}  // namespace sfxgen
