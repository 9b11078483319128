/*
 * Derives the tool index and the fever meter's value from the record's fields, and tolerates a
 * missing meter image.
 */
#include "state/MatchRecord.h"

#include "platform/ui/Image.h"
#include "state/Progress.h"

int MatchRecord::toolIndex() const {
    return progress::toolIndex(ToolNumber);
}

float MatchRecord::feverMeter() const {
    const ef::Image* meter = FevarBar.get();
    return meter ? meter->fillAmount() : 0.0f;
}

void MatchRecord::emptyFeverMeter() {
    // The count is reset even when there is no image.
    NumberOfEnemey = 0;
    if (ef::Image* meter = FevarBar.get()) meter->setFillAmount(0.0f);
}
