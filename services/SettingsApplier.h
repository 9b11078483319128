#pragma once
// SettingsApplier: puts the player's settings into effect in its scene, before the scene's first frame
// and whenever the settings panel changes them: the haptics switch, the target frame rate (the frame
// cap), the three volumes of the mix, the stick's size and dead zone, whether the frame time is shown and
// whether the main camera's picture shakes.
// The window's full screen is the runner's to apply. Placed after the menu's controller in the menu scene, so
// that the player's frame cap replaces the menu's own rate.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ef {
class Entity;
class Joystick;
}  // namespace ef

struct PlayerSettings;

class SettingsApplier : public ef::ComponentOf<SettingsApplier> {
public:
    static void describe(ef::TypeBuilder<SettingsApplier>& t);

    ef::Ref<ef::Joystick> joystick;      // the stick the size and dead zone are for (none in the menu)
    ef::Ref<ef::Entity> frameTimeLabel;  // shown with the frame time

    // The stored settings, as at a scene's start: vibration is only ever switched off here (the menu
    // switches it on as the game starts).
    void Apply();
    // `settings` as the player just chose them: vibration is switched either way.
    void applyChosen(const PlayerSettings& settings);

    void onStart() override;

private:
    void applyCommon(const PlayerSettings& settings);
};
