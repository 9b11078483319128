#pragma once
// Something that turns a kind of feedback into a vibration.

#include "services/UIFeedbackType.h"

class IVibrator {
public:
    virtual ~IVibrator() = default;
    // Vibrates for `type`, or does nothing for kinds without a vibration.
    virtual void Vibrate(UIFeedbackType type) = 0;
};
