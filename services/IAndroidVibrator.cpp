/*
 * Looks up the kind's length and strength and hands them to the Java plugin.
 */
#include "services/IAndroidVibrator.h"

#include "services/AndroidVibrationPlugin.h"
#include "services/FeedbackVibration.h"

void IAndroidVibrator::Vibrate(UIFeedbackType type) {
    if (const auto vibration = vibrationFor(type))
        AndroidVibrationPlugin::Vibrate(vibration->time, vibration->amplitude);
}
