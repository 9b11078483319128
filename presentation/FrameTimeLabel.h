#pragma once
// FrameTimeLabel: shows how long frames take, on the text of its entity: the mean of the frames of the
// last half second, in milliseconds ("16.7 ms"). The runner's frames are as long as they took, so this is
// the player's frame time. Shown or hidden by the settings (SettingsApplier).

#include "platform/core/Component.h"

class FrameTimeLabel : public ef::ComponentOf<FrameTimeLabel> {
public:
    static constexpr float kWindowSeconds = 0.5f;  // how often the label changes

    static void describe(ef::TypeBuilder<FrameTimeLabel>& t);

    void onUpdate(float frameSeconds) override;

private:
    float seconds_ = 0.0f;  // frame time summed since the label last changed
    int frames_ = 0;
};
