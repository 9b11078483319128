/*
 * Shows the player's settings as text rows and changes them by button. Each operation passes a
 * small edit to change(), which reads the stored settings, applies the edit, writes them back,
 * hands them to the applier and repaints the labels. The panel keeps no copy of the settings, so
 * the store is the one source, and opening the panel repaints from it. Show and Hide also swap the
 * panel with the one it covers.
 */
#include "presentation/SettingsPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "services/PlayerSettings.h"
#include "services/SettingsApplier.h"

namespace {

// `value` moved `steps` steps along `range`, on the range's grid.
float stepped(float value, int steps, SettingRange range) {
    // A range's step must not be zero, as the next line divides by it.
    const float moved = value + static_cast<float>(steps) * range.step;
    // Counting whole steps from the minimum pulls stray values back and stops rounding errors from
    // piling up. For a range of 0 to 1 in steps of 0.1, 0.83 moved one step up gives 0.93, which
    // lands on 0.9; 1.0 moved up gives 1.1, which the clamp returns to 1.0.
    const float onGrid = range.minimum + std::round((moved - range.minimum) / range.step) * range.step;
    return std::clamp(onGrid, range.minimum, range.maximum);
}

std::string percent(float share) {
    // Rounds instead of cutting off, so 0.796 reads 80% and not 79%.
    return std::to_string(static_cast<int>(std::lround(share * 100.0f))) + "%";
}

std::string onOff(bool on) {
    return on ? "ON" : "OFF";
}

}  // namespace

void SettingsPanel::describe(ef::TypeBuilder<SettingsPanel>& t) {
    t.name("SettingsPanel");
    t.field("applier", &SettingsPanel::applier);
    t.field("values", &SettingsPanel::values);
    t.field("covers", &SettingsPanel::covers);
    t.operation("Show", &SettingsPanel::Show);
    t.operation("Hide", &SettingsPanel::Hide);
    t.operation("ToggleVibration", &SettingsPanel::ToggleVibration);
    t.operation("ChangeMasterVolume", &SettingsPanel::ChangeMasterVolume);
    t.operation("ChangeEffectsVolume", &SettingsPanel::ChangeEffectsVolume);
    t.operation("ChangeMusicVolume", &SettingsPanel::ChangeMusicVolume);
    t.operation("ChangeJoystickSize", &SettingsPanel::ChangeJoystickSize);
    t.operation("ChangeJoystickDeadZone", &SettingsPanel::ChangeJoystickDeadZone);
    t.operation("ToggleCameraShake", &SettingsPanel::ToggleCameraShake);
    t.operation("ToggleFullscreen", &SettingsPanel::ToggleFullscreen);
    t.operation("NextFrameCap", &SettingsPanel::NextFrameCap);
    t.operation("ToggleFrameTime", &SettingsPanel::ToggleFrameTime);
}

void SettingsPanel::Show() {
    // A second Show changes nothing, so the covered panel is not touched again.
    if (entity().activeSelf()) return;
    if (ef::Entity* under = covers.get()) under->setActive(false);
    entity().setActive(true);
}

void SettingsPanel::Hide() {
    // Without this check, hiding a closed panel would switch on the panel it covers.
    // PauseMenu::Resume calls Hide whether or not the settings are open, so this case is common.
    if (!entity().activeSelf()) return;
    entity().setActive(false);
    if (ef::Entity* under = covers.get()) under->setActive(true);
}

void SettingsPanel::onEnable() {
    // Runs on each activation, so the labels pick up changes made to the store while the panel was
    // closed.
    paint(PlayerSettings::read(world().module<ef::SettingsStore>()));
}

template <class Change>
void SettingsPanel::change(Change&& edit) {
    // Reading afresh before each edit keeps the other settings as they are stored, since the whole
    // set is written back.
    ef::SettingsStore& store = world().module<ef::SettingsStore>();
    PlayerSettings settings = PlayerSettings::read(store);
    edit(settings);
    settings.write(store);
    // With no applier set, the change is still stored and shown, but nothing here puts it into
    // effect.
    if (SettingsApplier* apply = applier.get()) apply->applyChosen(settings);
    paint(settings);
}

void SettingsPanel::ToggleVibration() {
    change([](PlayerSettings& s) { s.vibration = !s.vibration; });
}
void SettingsPanel::ChangeMasterVolume(int steps) {
    // The step count comes from the button's binding; even 0 steps would move an off-grid value
    // onto the grid.
    change([steps](PlayerSettings& s) { s.masterVolume = stepped(s.masterVolume, steps, kVolumeRange); });
}
void SettingsPanel::ChangeEffectsVolume(int steps) {
    change([steps](PlayerSettings& s) { s.effectsVolume = stepped(s.effectsVolume, steps, kVolumeRange); });
}
void SettingsPanel::ChangeMusicVolume(int steps) {
    change([steps](PlayerSettings& s) { s.musicVolume = stepped(s.musicVolume, steps, kVolumeRange); });
}
void SettingsPanel::ChangeJoystickSize(int steps) {
    change(
        [steps](PlayerSettings& s) { s.joystickSize = stepped(s.joystickSize, steps, kJoystickSizeRange); });
}
void SettingsPanel::ChangeJoystickDeadZone(int steps) {
    change([steps](PlayerSettings& s) {
        s.joystickDeadZone = stepped(s.joystickDeadZone, steps, kDeadZoneRange);
    });
}
void SettingsPanel::ToggleCameraShake() {
    change([](PlayerSettings& s) { s.cameraShake = !s.cameraShake; });
}
void SettingsPanel::ToggleFullscreen() {
    change([](PlayerSettings& s) { s.fullscreen = !s.fullscreen; });
}
void SettingsPanel::ToggleFrameTime() {
    change([](PlayerSettings& s) { s.showFrameTime = !s.showFrameTime; });
}

void SettingsPanel::NextFrameCap() {
    change([](PlayerSettings& s) {
        const auto& caps = PlayerSettings::kFrameCaps;
        // The cap after the current one; the first after the last or after a value not in the list.
        const auto next =
            static_cast<std::size_t>(std::find(caps.begin(), caps.end(), s.frameCap) - caps.begin()) + 1;
        // With the caps 30, 60, 120 and no cap, 60 is at index 1, so next is 2 and gives 120. A
        // stored 45 is not found: the search yields 4, next is 5, and the choice wraps to 30.
        s.frameCap = next < caps.size() ? caps[next] : caps.front();
    });
}

std::string SettingsPanel::valueText(Row row, const PlayerSettings& s) {
    switch (row) {
        case kVibration:
            return onOff(s.vibration);
        case kMasterVolume:
            return percent(s.masterVolume);
        case kEffectsVolume:
            return percent(s.effectsVolume);
        case kMusicVolume:
            return percent(s.musicVolume);
        case kJoystickSize:
            return percent(s.joystickSize);
        case kJoystickDeadZone:
            return percent(s.joystickDeadZone);
        case kCameraShake:
            return onOff(s.cameraShake);
        case kFullscreen:
            return onOff(s.fullscreen);
        case kFrameCap:
            // A cap of zero or less means the frame rate is not limited.
            return s.frameCap > 0 ? std::to_string(s.frameCap) + " FPS" : "NO CAP";
        case kShowFrameTime:
            return onOff(s.showFrameTime);
        case kRowCount:
            // The row count is not a row; it falls through to the empty text below.
            break;
    }
    return {};
}

void SettingsPanel::paint(const PlayerSettings& settings) {
    // Labels are matched to rows by position alone, so reordering Row means reordering the scene's
    // list too. A shorter list leaves the last rows unshown, and extra labels are ignored.
    for (int row = 0; row < kRowCount && row < static_cast<int>(values.size()); ++row) {
        // An empty slot is skipped but still takes up its row, so the labels after it stay
        // matched.
        if (ef::Text* label = values[static_cast<std::size_t>(row)].get()) {
            label->text = valueText(static_cast<Row>(row), settings);
        }
    }
}
