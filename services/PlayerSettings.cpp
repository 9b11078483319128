/*
 * Moves the player's settings between the key-value store and a plain struct. Reading takes each
 * field through a helper for its kind: a missing key quietly gives the default, an unusable value
 * gives it with a warning, so one bad entry does not spoil the others. Writing puts the same
 * fields back under the same keys and does not check their ranges.
 */
#include "services/PlayerSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/PrintableText.h"
#include "platform/store/SettingsStore.h"

namespace {

using Kind = ef::SettingsStore::Kind;

// A setting's number as a person writes it: "0.5", "1", "0.05".
std::string plain(double value) {
    // %g gives at most six significant digits and no trailing zeros, so the buffer has ample room.
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A store that is not open has no path to show, so the plain word settings takes its place in the
// message.
std::string where(const ef::SettingsStore& store, std::string_view key) {
    const std::string file = store.isOpen() ? store.filePath().string() : std::string("settings");
    return file + ": \"" + std::string(key) + "\"";
}

void reportUnusable(const ef::SettingsStore& store, std::string_view key, const std::string& expected,
                    const std::string& fallback) {
    store.warnOnceAbout(key, ef::printableText(where(store, key) + ": expected " + expected + ", found " +
                                               store.describe(key) + "; using " + fallback));
}

bool readFlag(const ef::SettingsStore& store, std::string_view key, bool fallback) {
    // Tested before the value is read, because an absent key is normal and should not raise a
    // warning.
    if (store.kindOf(key) == Kind::Missing) return fallback;
    if (const auto value = store.flag(key)) return *value;
    reportUnusable(store, key, "true or false", fallback ? "true" : "false");
    return fallback;
}

float readNumber(const ef::SettingsStore& store, std::string_view key, SettingRange range, float fallback) {
    if (store.kindOf(key) == Kind::Missing) return fallback;
    const auto value = store.number(key);
    // The margin lets a stored limit through despite float rounding: 0.1f widens to about
    // 0.1000000015, so a stored 0.1 would fall just below such a minimum. The clamp then removes
    // any excess. NaN fails both comparisons and is reported.
    if (value && *value >= range.minimum - 1e-6 && *value <= range.maximum + 1e-6) {
        return std::clamp(static_cast<float>(*value), range.minimum, range.maximum);
    }
    reportUnusable(store, key, "a number from " + plain(range.minimum) + " to " + plain(range.maximum),
                   plain(fallback));
    return fallback;
}

int readFrameCap(const ef::SettingsStore& store, int fallback) {
    const std::string_view key = PlayerSettings::kFrameCap;
    if (store.kindOf(key) == Kind::Missing) return fallback;
    if (const auto value = store.number(key)) {
        for (const int cap : PlayerSettings::kFrameCaps) {
            // Compared without rounding, so 60 matches but 60.5 is refused instead of being cut to
            // 60. A value that is no number or matches no cap falls through to the warning.
            if (*value == cap) return cap;
        }
    }
    reportUnusable(store, key, "one of 30, 60, 120 or 0 (no cap)", plain(fallback));
    return fallback;
}

}  // namespace

PlayerSettings PlayerSettings::read(const ef::SettingsStore& store) {
    // Source of every fallback below, so a default is changed in the struct alone.
    const PlayerSettings d;
    PlayerSettings s;
    s.vibration = readFlag(store, kVibration, d.vibration);
    s.masterVolume = readNumber(store, kMasterVolume, kVolumeRange, d.masterVolume);
    s.effectsVolume = readNumber(store, kEffectsVolume, kVolumeRange, d.effectsVolume);
    s.musicVolume = readNumber(store, kMusicVolume, kVolumeRange, d.musicVolume);
    s.joystickSize = readNumber(store, kJoystickSize, kJoystickSizeRange, d.joystickSize);
    s.joystickDeadZone = readNumber(store, kJoystickDeadZone, kDeadZoneRange, d.joystickDeadZone);
    s.cameraShake = readFlag(store, kCameraShake, d.cameraShake);
    s.fullscreen = readFlag(store, kFullscreen, d.fullscreen);
    s.frameCap = readFrameCap(store, d.frameCap);
    s.showFrameTime = readFlag(store, kShowFrameTime, d.showFrameTime);
    s.firstLevelHintDone = readFlag(store, kFirstLevelHintDone, d.firstLevelHintDone);
    return s;
}

void PlayerSettings::write(ef::SettingsStore& store) const {
    // Numbers are kept to two decimals: steps of 0.1 and 0.05 read back as the same values.
    const auto number = [&store](std::string_view key, float value) {
        // 0.8f is really about 0.800000012; times 100 it rounds to 80 and is stored as 0.8,
        // without the float's stray digits. Anything finer is lost: 0.126 becomes 0.13.
        store.setNumber(key, static_cast<double>(std::lround(value * 100.0f)) / 100.0);
    };
    store.setFlag(kVibration, vibration);
    number(kMasterVolume, masterVolume);
    number(kEffectsVolume, effectsVolume);
    number(kMusicVolume, musicVolume);
    number(kJoystickSize, joystickSize);
    number(kJoystickDeadZone, joystickDeadZone);
    store.setFlag(kCameraShake, cameraShake);
    store.setFlag(kFullscreen, fullscreen);
    store.setNumber(kFrameCap, frameCap);
    store.setFlag(kShowFrameTime, showFrameTime);
    store.setFlag(kFirstLevelHintDone, firstLevelHintDone);
}
