#pragma once
// The window's full screen kept in step with the player's setting ("fullscreen" in settings.json): the
// window opens as the setting (or --fullscreen) says, a change of the setting in the game's settings panel
// turns the window, and the runner's own keys (F11, Alt+Enter) turn the window and store the setting.

#include <cstdint>

namespace ef {
class World;
}

namespace edgefall {

class DesktopWindow;

// Whether the window should open full screen: --fullscreen, or the stored setting.
bool startsFullscreen(const ef::World& world, bool flag);

class FullscreenSetting {
public:
    FullscreenSetting(ef::World& world, DesktopWindow& window);

    // The runner's keys: turn the window and store what it now is.
    void toggle();
    // Once a frame: turns the window if the setting changed since it was last seen.
    void follow();

private:
    ef::World& world_;
    DesktopWindow& window_;
    std::uint64_t seenRevision_ = 0;
};

}  // namespace edgefall
