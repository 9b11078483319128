#pragma once
// SettingsPanel: the player's settings on a panel of their own, from the menu and from the pause overlay.
// Each row shows its value (a label in `values`, in the order of Row) and changes it with buttons bound to
// the operations below; a change is stored at once (settings.json) and put into effect by the scene's
// SettingsApplier. Its operations also work while the application is paused.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ef {
class Entity;
class Text;
}  // namespace ef

class SettingsApplier;
struct PlayerSettings;

class SettingsPanel : public ef::ComponentOf<SettingsPanel> {
public:
    // The rows, in the order of `values`.
    enum Row {
        kVibration,
        kMasterVolume,
        kEffectsVolume,
        kMusicVolume,
        kJoystickSize,
        kJoystickDeadZone,
        kCameraShake,
        kFullscreen,
        kFrameCap,
        kShowFrameTime,
        kRowCount
    };

    static void describe(ef::TypeBuilder<SettingsPanel>& t);

    ef::Ref<SettingsApplier> applier;       // puts changes into effect
    std::vector<ef::Ref<ef::Text>> values;  // one label per row: "ON", "80%", "60 FPS", ...
    ef::Ref<ef::Entity> covers;             // the panel it opens from, put away while it is open

    // Opens and closes the panel (its own entity), putting away and bringing back what it covers.
    void Show();
    void Hide();

    void ToggleVibration();
    // Volumes, stick size and dead zone: `steps` steps up (positive) or down, held to their ranges.
    void ChangeMasterVolume(int steps);
    void ChangeEffectsVolume(int steps);
    void ChangeMusicVolume(int steps);
    void ChangeJoystickSize(int steps);
    void ChangeJoystickDeadZone(int steps);
    void ToggleCameraShake();
    void ToggleFullscreen();
    // 30, 60, 120, no cap, and round again.
    void NextFrameCap();
    void ToggleFrameTime();

    // The text a row shows for `settings`.
    static std::string valueText(Row row, const PlayerSettings& settings);

    // Shows the stored values.
    void onEnable() override;

private:
    template <class Change>
    void change(Change&& edit);
    void paint(const PlayerSettings& settings);
};
