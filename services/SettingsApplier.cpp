/*
 * Pushes a settings record into the haptics, frame rate, audio, stick, label and camera. Apply
 * reads the record from the world's store, while applyChosen takes it from the caller without
 * reading the store. The two differ in how they treat vibration, and both end in applyCommon for
 * everything else.
 */
#include "services/SettingsApplier.h"

#include "platform/app/Application.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/render/CameraShake.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Joystick.h"
#include "services/HapticFeedback.h"
#include "services/PlayerSettings.h"

void SettingsApplier::describe(ef::TypeBuilder<SettingsApplier>& t) {
    t.name("SettingsApplier");
    t.field("joystick", &SettingsApplier::joystick);
    t.field("frameTimeLabel", &SettingsApplier::frameTimeLabel);
    t.operation("Apply", &SettingsApplier::Apply);
}

void SettingsApplier::onStart() {
    Apply();
}

void SettingsApplier::Apply() {
    const PlayerSettings settings = PlayerSettings::read(world().module<ef::SettingsStore>());
    // Switching off destroys a vibrator kept from an earlier scene, since the haptics belong to
    // the world and outlive scene loads.
    if (!settings.vibration) HapticFeedback::of(world()).SetVibrationOn(false);
    applyCommon(settings);
}

void SettingsApplier::applyChosen(const PlayerSettings& settings) {
    HapticFeedback::of(world()).SetVibrationOn(settings.vibration);
    applyCommon(settings);
}

void SettingsApplier::applyCommon(const PlayerSettings& settings) {
    ef::application::setTargetFrameRate(settings.frameCap);
    ef::AudioService& audio = world().module<ef::AudioService>();
    audio.setVolume(ef::AudioBus::Master, settings.masterVolume);
    audio.setVolume(ef::AudioBus::Effects, settings.effectsVolume);
    audio.setVolume(ef::AudioBus::Music, settings.musicVolume);
    // Each scene object from here on is optional: an unset reference or a missing camera shake
    // skips only its own setting.
    if (ef::Joystick* stick = joystick.get()) {
        stick->size = settings.joystickSize;
        stick->deadZone = settings.joystickDeadZone;
    }
    if (ef::Entity* label = frameTimeLabel.get()) label->setActive(settings.showFrameTime);
    if (ef::CameraShake* shake = ef::CameraShake::ofMainCamera(world()))
        shake->shakeEnabled = settings.cameraShake;
}
