#pragma once
// The vibration each kind of feedback makes, shared by the phone and the gamepad vibrators.

#include <cstdint>
#include <optional>

#include "services/UIFeedbackType.h"

struct FeedbackVibration {
    std::int32_t time;       // length in milliseconds
    std::int32_t amplitude;  // strength, 1 (faintest) .. 255 (strongest)
};

// The vibration of `type`; nothing for the kinds that do not vibrate (and for values outside the
// enumeration).
inline std::optional<FeedbackVibration> vibrationFor(UIFeedbackType type) {
    switch (type) {
        case UIFeedbackType::ImpactLight:
            return FeedbackVibration{30, 160};
        case UIFeedbackType::ImpactMedium:
            return FeedbackVibration{30, 210};
        case UIFeedbackType::ImpactHeavy:
            return FeedbackVibration{50, 255};
        default:
            return std::nullopt;
    }
}
