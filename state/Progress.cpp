/*
 * Reads saved progress by key, with 0 for a missing value; only the scale level is clamped as it
 * is read, the others come back as stored.
 */
#include "state/Progress.h"

#include <algorithm>

#include "platform/store/PrefStore.h"
#include "state/PrefKeys.h"

namespace progress {

namespace {
constexpr int kLastTool = 2;  // the per-tool arrays hold three entries
}  // namespace

int scaleLevel(const ef::PrefStore& store) {
    // A stored 70 reads as 61, and -3 as 0.
    return std::clamp(store.getInt(prefkeys::ScaleLevel, 0), 0, kScaleLevelCap);
}

int powerLevel(const ef::PrefStore& store) {
    return store.getInt(prefkeys::PowerLevel, 0);
}

int toolNumber(const ef::PrefStore& store) {
    return store.getInt(prefkeys::ToolNumber, 0);
}

int toolIndex(int toolNumber) {
    // 5 gives 2 and -1 gives 0, so the result always fits the per-tool arrays.
    return std::clamp(toolNumber, 0, kLastTool);
}

int selectedSkin(const ef::PrefStore& store) {
    return store.getInt(prefkeys::SelectedNumber, 0);
}

int levelNumber(const ef::PrefStore& store) {
    return store.getInt(prefkeys::LevelNumber, 0);
}

}  // namespace progress
