#pragma once
// PauseMenu: the level's pause. The pause button, the back keys (Escape, Android's back, the gamepad's
// Start) and losing the focus during play bring up its overlay (Resume, Restart, Settings, Menu) and hold
// the world's pause: simulated time stands still, as it does while the window is away, until Resume. It
// never touches the match state, and the application's own pause hooks (the offline clock, the SDKs)
// keep following the focus alone. It sits on an entity that is always active (the overlay itself is
// not), so that it hears the focus go.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ef {
class Entity;
class Joystick;
}  // namespace ef

class SettingsPanel;

class PauseMenu : public ef::ComponentOf<PauseMenu> {
public:
    static void describe(ef::TypeBuilder<PauseMenu>& t);

    ef::Ref<ef::Entity> overlay;           // the overlay with the four buttons
    ef::Ref<SettingsPanel> settingsPanel;  // opened over it by Settings
    ef::Ref<ef::Joystick> joystick;  // switched off while the overlay is up: let go, hidden, unpressable

    // Shows the overlay and holds the pause; only while the level is being played.
    void Pause();
    // Hides the overlay (and the settings over it) and lets the pause go.
    void Resume();
    // Lets the pause go and plays the level again from its start.
    void Restart();
    // Opens the settings over the overlay.
    void OpenSettings();
    // Lets the pause go and loads the menu scene "0".
    void ToMenu();

    bool isPaused() const { return holding_; }

    // Focus lost during play: the overlay comes up, and stays when the focus comes back.
    void onApplicationPause(bool paused) override;
    // A pause still held when the level goes is let go.
    void onDestroy() override;

private:
    bool holding_ = false;
};
