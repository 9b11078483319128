#pragma once
// The player's settings: what each key of the settings store (settings.json, never prefs.json) means, its
// default and the values it may take, read into one record. A stored value of the wrong kind or out of
// range is reported (naming the file and the key) and read as the default; the file keeps what it holds
// until the settings are next changed.

#include <array>
#include <string_view>

namespace ef {
class SettingsStore;
}

struct PlayerSettings {
    // The keys of settings.json.
    static constexpr std::string_view kVibration = "vibration";
    static constexpr std::string_view kMasterVolume = "masterVolume";
    static constexpr std::string_view kEffectsVolume = "effectsVolume";
    static constexpr std::string_view kMusicVolume = "musicVolume";
    static constexpr std::string_view kJoystickSize = "joystickSize";
    static constexpr std::string_view kJoystickDeadZone = "joystickDeadZone";
    static constexpr std::string_view kCameraShake = "cameraShake";
    static constexpr std::string_view kFullscreen = "fullscreen";
    static constexpr std::string_view kFrameCap = "frameCap";
    static constexpr std::string_view kShowFrameTime = "showFrameTime";
    static constexpr std::string_view kFirstLevelHintDone = "firstLevelHintDone";

    // The frame caps offered, frames per second; 0 is no cap (the display's pace).
    static constexpr std::array<int, 4> kFrameCaps = {30, 60, 120, 0};

    bool vibration = true;            // haptic feedback (the haptics switch)
    float masterVolume = 1.0f;        // 0..1, every sound
    float effectsVolume = 1.0f;       // 0..1, sound effects
    float musicVolume = 0.8f;         // 0..1, music
    float joystickSize = 1.0f;        // 0.6..1.6 times the stick's drawn size and drag range
    float joystickDeadZone = 0.1f;    // 0..0.4 of a full deflection that still reads as rest
    bool cameraShake = true;          // the camera shakes on knock-outs
    bool fullscreen = false;          // the window fills the screen
    int frameCap = 60;                // frames per second at most, one of kFrameCaps
    bool showFrameTime = false;       // a label with the frame time, milliseconds
    bool firstLevelHintDone = false;  // the first level's hints have been followed to the end

    // The settings in `store`; every missing or unusable value is its default.
    static PlayerSettings read(const ef::SettingsStore& store);
    // Stores every setting.
    void write(ef::SettingsStore& store) const;

    bool operator==(const PlayerSettings&) const = default;
};

// The ranges and steps of the settings that are numbers, for the settings panel and for reading.
struct SettingRange {
    float minimum, maximum, step;
};
inline constexpr SettingRange kVolumeRange{0.0f, 1.0f, 0.1f};
inline constexpr SettingRange kJoystickSizeRange{0.6f, 1.6f, 0.1f};
inline constexpr SettingRange kDeadZoneRange{0.0f, 0.4f, 0.05f};
