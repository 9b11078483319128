#pragma once
// The phone's vibrator, reached through the Java vibration plugin.

#include "services/IVibrator.h"

class IAndroidVibrator final : public IVibrator {
public:
    // Impact kinds call AndroidVibrationPlugin::Vibrate with their length and strength; others do nothing.
    void Vibrate(UIFeedbackType type) override;
};
