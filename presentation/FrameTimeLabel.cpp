/*
 * Sums frame times until the window is full, then writes their mean and starts over: 32 frames of
 * 0.016 s make 0.512 s and read "16.0 ms".
 */
#include "presentation/FrameTimeLabel.h"

#include <cstdio>

#include "platform/core/Entity.h"
#include "platform/ui/Text.h"

void FrameTimeLabel::describe(ef::TypeBuilder<FrameTimeLabel>& t) {
    t.name("FrameTimeLabel");
}

void FrameTimeLabel::onUpdate(float frameSeconds) {
    seconds_ += frameSeconds;
    ++frames_;
    if (seconds_ < kWindowSeconds) return;
    if (ef::Text* text = entity().getComponent<ef::Text>()) {
        char line[32];
        std::snprintf(line, sizeof line, "%.1f ms", 1000.0 * static_cast<double>(seconds_) / frames_);
        text->text = line;
    }
    seconds_ = 0.0f;
    frames_ = 0;
}
