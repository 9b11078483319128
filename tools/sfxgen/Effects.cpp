// The effect recipes: each a few oscillators, noise bursts, envelopes, sweeps and filters, then the same
// finish (low pass, silent ends, no offset, the common peak, a little silence around).

#include <cmath>
#include <initializer_list>
#include <string>

#include "tools/sfxgen/SoundBank.h"
#include "tools/sfxgen/Synth.h"

namespace sfxgen {

namespace {

constexpr double kTopHz = 7500.0;       // nothing brighter reaches full level
constexpr double kEdgeSeconds = 0.003;  // fades at both ends of an effect
// Silence around an effect, so that the clip still starts and ends at zero once decoded: the encoder
// spreads its noise over each block it codes, a few milliseconds before the sound's onset too.
constexpr double kQuietSeconds = 0.003;

// The order matters. Filtering twice steepens the cut and changes the level, so the peak is set
// only afterwards, by a gain of the wanted peak over the measured one; the buffer must therefore
// not be silent. The quiet margins come after the fades, which would otherwise be spent on
// silence.
ef::AudioClip finish(const std::string& file, Buffer b) {
    lowPass(b, kTopHz);
    lowPass(b, kTopHz);
    fadeEnds(b, kEdgeSeconds);
    removeOffsetKeepingEnds(b);
    scale(b, decibels(kEffectPeakDecibels) / peak(b));
    surroundWithSilence(b, kQuietSeconds);
    ef::AudioClip clip;
    clip.name = file;
    clip.sampleRate = kRate;
    clip.channels = 1;
    clip.samples = toPcm16(b);
    return clip;
}

// Rises as a square curve to its peak at `peakAt` (a fraction of the length), then falls the same way.
void swell(Buffer& b, double peakAt) {
    // With `peakAt` 0.35, the gain halfway up (t = 0.175) is 0.5 squared, 0.25, and so is the gain
    // halfway down (t = 0.675). An empty buffer is left alone, as the loop never runs.
    const double n = static_cast<double>(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / n;
        const double g = t < peakAt ? t / peakAt : (1.0 - t) / (1.0 - peakAt);
        b[i] = static_cast<float>(b[i] * g * g);
    }
}

// Noise through a band that moves from `fromHz` to `toHz`. The swell comes after the filter, so
// the filter cannot blur its shape; by default a sound of 0.24 s is loudest at 0.084 s.
Buffer swoosh(std::uint32_t seed, double seconds, double fromHz, double toHz, double q,
              double peakAt = 0.35) {
    Noise noise(seed);
    Buffer b = noise.samples(seconds);
    bandSweep(b, fromHz, toHz, q);
    swell(b, peakAt);
    return b;
}

// A noise burst with a half-millisecond attack, ringing over its whole length; the recipes use it
// as the hard onset of a sound.
Buffer click(std::uint32_t seed, double seconds, double brightHz) {
    Noise noise(seed);
    Buffer b = noise.samples(seconds);
    lowPass(b, brightHz);
    percussive(b, 0.0005, seconds);
    return b;
}

// A struck note: `wave` at `midi`, with a fast attack and a ring of `ring` seconds.
Buffer pluck(Wave wave, double midi, double seconds, double ring, double duty = 0.5) {
    // Start and end pitch are equal, so the note does not slide.
    Buffer b = tone({wave, seconds, midiHz(midi), midiHz(midi), duty});
    percussive(b, 0.003, ring);
    return b;
}

// A bell-like note: a sine and its octave, ringing.
Buffer bell(double midi, double ring) {
    // The overtones are shorter than the sine: with a ring of 0.5 s the octave lasts 0.3 s and the
    // triangle 0.2 s, so the end of the note is a pure tone.
    Buffer b = pluck(Wave::Sine, midi, ring, ring);
    mixInto(b, pluck(Wave::Sine, midi + 12.0, ring * 0.6, ring * 0.5), 0, 0.3);
    mixInto(b, pluck(Wave::Triangle, midi, ring * 0.4, ring * 0.3), 0, 0.2);
    return b;
}

// Notes one after another, `gap` seconds apart, each made by `note`.
template <class Make>
Buffer arpeggio(std::initializer_list<double> notes, double gap, Make note) {
    // Starts from an empty buffer and relies on mixInto to lengthen it. A gap of 0.07 puts the
    // notes at 0, 0.07, 0.14 and so on; notes longer than the gap overlap.
    Buffer b;
    int i = 0;
    for (const double midi : notes) mixInto(b, note(midi), samplesIn(gap * i++));
    return b;
}

// A falling sine carries the weight, a triangle at 1.5 times its pitch (255 Hz over 170) makes it
// audible higher up, and a short click marks the impact.
Buffer thud(double fromHz, double toHz, std::uint32_t seed) {
    Buffer b = tone({Wave::Sine, 0.2, fromHz, toHz});
    percussive(b, 0.002, 0.17);
    Buffer body = tone({Wave::Triangle, 0.12, fromHz * 1.5, toHz * 1.5});
    percussive(body, 0.002, 0.1);
    mixInto(b, body, 0, 0.3);
    mixInto(b, click(seed, 0.025, 2500.0), 0, 0.45);
    return b;
}

// The voice enters 0.02 s into the 0.06 s click, so the noise runs into the sliding tone without a
// gap.
Buffer cry(Wave wave, double fromHz, double toHz, double vibratoHz, std::uint32_t seed) {
    Buffer b = click(seed, 0.06, 3000.0);
    scale(b, 0.7);
    Tone whoop{wave, 0.4, fromHz, toHz, 0.3, vibratoHz, 0.04};
    Buffer voice = tone(whoop);
    attackRelease(voice, 0.012, 0.14);
    lowPass(voice, 3200.0);
    mixInto(b, voice, samplesIn(0.02), 0.55);
    return b;
}

// The second note enters at 0.07 s, just before the first ends at 0.075 s, so no silence falls
// between them.
Buffer coinChime(double first, double second) {
    Buffer b = pluck(Wave::Square, first, 0.075, 0.075);
    mixInto(b, pluck(Wave::Square, second, 0.34, 0.32), samplesIn(0.07));
    lowPass(b, 6000.0);
    return b;
}

Buffer fanfare() {
    Buffer b = arpeggio({72, 76, 79}, 0.13, [](double m) { return pluck(Wave::Square, m, 0.2, 0.25, 0.25); });
    // Three notes at 0.13 s spacing put the chord on the next beat, 3 x 0.13 = 0.39; change both
    // together. The lead, the three chord notes and the cymbal all start here, the lead an octave
    // above the chord's lowest note.
    const int chordAt = samplesIn(0.39);
    Buffer lead = tone({Wave::Square, 1.0, midiHz(84), midiHz(84), 0.25, 5.5, 0.012});
    attackRelease(lead, 0.01, 0.35);
    lowPass(lead, 4000.0);
    mixInto(b, lead, chordAt, 0.8);
    for (const double m : {72.0, 76.0, 79.0}) {
        Buffer note = tone({Wave::Triangle, 1.0, midiHz(m), midiHz(m)});
        attackRelease(note, 0.02, 0.4);
        mixInto(b, note, chordAt, 0.35);
    }
    Noise noise(51);
    Buffer cymbal = noise.samples(0.7);
    highPass(cymbal, 4000.0);
    percussive(cymbal, 0.002, 0.6);
    mixInto(b, cymbal, chordAt, 0.15);
    return b;
}

Buffer sadSlide() {
    // Each note lasts 0.28 s of its 0.3 s step, which leaves a small gap before the next.
    Buffer b = arpeggio({67, 66, 65}, 0.3, [](double m) {
        Buffer note = tone({Wave::Triangle, 0.28, midiHz(m), midiHz(m), 0.5, 5.0, 0.01});
        attackRelease(note, 0.015, 0.08);
        return note;
    });
    // The fourth step, at 3 x 0.3 = 0.9 s, slides down two semitones. The shadow below starts with
    // it and makes the same slide an octave lower.
    Buffer last = tone({Wave::Triangle, 0.9, midiHz(64), midiHz(62), 0.5, 5.0, 0.025});
    attackRelease(last, 0.015, 0.5);
    mixInto(b, last, samplesIn(0.9));
    Buffer shadow = tone({Wave::Square, 0.9, midiHz(52), midiHz(50), 0.5});
    attackRelease(shadow, 0.02, 0.5);
    lowPass(shadow, 900.0);
    mixInto(b, shadow, samplesIn(0.9), 0.2);
    return b;
}

// The click ends at 0.05 s, just where the two notes, seven semitones apart, come in; the bell
// follows at 0.14 s while they still ring.
Buffer kaChing() {
    Buffer b = click(61, 0.05, 5000.0);
    scale(b, 0.6);
    for (const double m : {88.0, 95.0})
        mixInto(b, pluck(Wave::Square, m, 0.5, 0.45, 0.25), samplesIn(0.05), 0.4);
    mixInto(b, bell(100.0, 0.3), samplesIn(0.14), 0.3);
    return b;
}

Buffer shimmerRise() {
    Buffer b = arpeggio({72, 76, 79, 83, 86, 88, 91}, 0.065,
                        [](double m) { return pluck(Wave::Triangle, m, 0.55, 0.5); });
    Buffer sweep = tone({Wave::Sine, 0.7, 400.0, 1600.0});
    attackRelease(sweep, 0.05, 0.3);
    mixInto(b, sweep, 0, 0.2);
    mixInto(b, bell(96.0, 0.6), samplesIn(0.46), 0.4);
    return b;
}

// The glide climbs two octaves in 0.45 s, and the bells set in at 0.3 s, before it has ended.
Buffer feverReady() {
    Buffer b = tone({Wave::Triangle, 0.45, 330.0, 1320.0});
    attackRelease(b, 0.02, 0.1);
    mixInto(b, arpeggio({84, 88, 91, 96}, 0.06, [](double m) { return bell(m, 0.3); }), samplesIn(0.3), 0.5);
    return b;
}

// Three layers start together: a deep falling sine, a swoosh loudest at 0.3 x 0.45 = 0.135 s, and
// a dulled square for roughness.
Buffer feverStrike() {
    Buffer b = tone({Wave::Sine, 0.55, 110.0, 38.0});
    percussive(b, 0.003, 0.5);
    mixInto(b, swoosh(21, 0.45, 300.0, 1600.0, 0.9, 0.3), 0, 0.7);
    Buffer grit = tone({Wave::Square, 0.3, 220.0, 70.0});
    percussive(grit, 0.003, 0.28);
    lowPass(grit, 1200.0);
    mixInto(b, grit, 0, 0.2);
    return b;
}

// Noise and tone both rise: the band by three octaves, the triangle from 220 to 660 Hz.
Buffer missile() {
    Buffer b = swoosh(31, 0.42, 400.0, 3200.0, 1.0, 0.25);
    Buffer rise = tone({Wave::Triangle, 0.3, 220.0, 660.0});
    attackRelease(rise, 0.01, 0.15);
    mixInto(b, rise, 0, 0.4);
    return b;
}

// A fast fall in pitch; the low pass takes the edge off the square wave.
Buffer pew() {
    Buffer b = tone({Wave::Square, 0.15, 1500.0, 320.0});
    percussive(b, 0.002, 0.14);
    lowPass(b, 4000.0);
    return b;
}

// The higher triangle sounds only in the first 0.02 s, as the tick of the press.
Buffer blip() {
    Buffer b = tone({Wave::Sine, 0.05, 1100.0, 900.0});
    percussive(b, 0.001, 0.045);
    Buffer top = tone({Wave::Triangle, 0.02, 2200.0, 2200.0});
    percussive(top, 0.001, 0.02);
    mixInto(b, top, 0, 0.2);
    return b;
}

}  // namespace

// Each recipe builds its noise from its own seed, so adding or reordering entries leaves the other
// sounds as they were. Levels inside a recipe matter only relative to each other, since finish
// brings every effect to the common peak.
std::vector<ef::AudioClip> effectClips() {
    const auto chime = [](double m) { return pluck(Wave::Square, m, 0.22, 0.2); };
    return {
        finish("strike_1.ogg", swoosh(11, 0.24, 500.0, 2400.0, 1.2)),
        finish("strike_2.ogg", swoosh(12, 0.22, 650.0, 2800.0, 1.4)),
        finish("hit_1.ogg", thud(170.0, 50.0, 13)),
        finish("hit_2.ogg", thud(140.0, 45.0, 14)),
        finish("knockout_1.ogg", cry(Wave::Square, 880.0, 260.0, 11.0, 15)),
        finish("knockout_2.ogg", cry(Wave::Triangle, 990.0, 300.0, 9.0, 16)),
        finish("combo.ogg", arpeggio({72, 76, 79, 84}, 0.07, chime)),
        finish("coin.ogg", coinChime(83.0, 88.0)),
        finish("fever_ready.ogg", feverReady()),
        finish("fever_strike.ogg", feverStrike()),
        finish("missile.ogg", missile()),
        finish("enemy_shot.ogg", pew()),
        finish("zone_cleared.ogg",
               arpeggio({67, 69, 72, 74, 76, 79}, 0.075, [](double m) { return bell(m, 0.5); })),
        finish("win.ogg", fanfare()),
        finish("lose.ogg", sadSlide()),
        finish("button.ogg", blip()),
        finish("purchase.ogg", kaChing()),
        finish("collect.ogg", arpeggio({79, 83, 86, 88, 91}, 0.06, chime)),
        finish("unlock.ogg", shimmerRise()),
    };
}

std::vector<ef::AudioClip> allClips() {
    std::vector<ef::AudioClip> clips = effectClips();
    // The loops are moved, not copied, out of the temporary list, which lives until the loop ends.
    for (ef::AudioClip& loop : musicClips()) clips.push_back(std::move(loop));
    return clips;
}

}  // namespace sfxgen
