// Saved progress held to the game's ranges, and the spawn slots of the waves.

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/World.h"
#include "platform/store/PrefStore.h"
#include "state/PrefKeys.h"
#include "state/Progress.h"
#include "state/WaveSlots.h"

namespace {

// Values are clamped to 0..61 when read, whatever the store holds: -5 reads as 0, and 62 reads as
// 61. Each limit is tested together with a value beyond it.
TEST(Progress, TheScaleLevelIsHeldToItsRange) {
    ef::World world;
    ef::PrefStore& store = world.module<ef::PrefStore>();  // in memory: never opened
    const struct {
        int stored;
        int level;
    } cases[] = {{-5, 0}, {0, 0}, {30, 30}, {61, 61}, {62, 61}, {std::numeric_limits<int>::max(), 61}};
    for (const auto& c : cases) {
        store.setInt(prefkeys::ScaleLevel, c.stored);
        EXPECT_EQ(progress::scaleLevel(store), c.level) << c.stored;
    }
}

// The result can be used as an index from 0 to 2: -1 gives 0, and both 3 and 44 give 2.
TEST(Progress, ToolNumbersPastTheLastToolCarryTheLastOne) {
    const struct {
        int number;
        int index;
    } cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 2}, {44, 2}};
    for (const auto& c : cases) EXPECT_EQ(progress::toolIndex(c.number), c.index) << c.number;
}

// The minimum of 28 follows from the last big slot: children count from 0, so slot 27 exists only
// in a group of 28. The special slots are 0, 2, 4, 6 and 8; the loop runs on to 11 to show that
// 10, though even, is not one.
TEST(WaveSlots, BigEnemiesStandAt25And27AndARoundOneGroupNeeds28) {
    for (int child = 0; child < 40; ++child)
        EXPECT_EQ(waves::isBigEnemySlot(child), child == 25 || child == 27) << child;
    EXPECT_EQ(waves::kRoundOneGroupMinimum, 28);
    for (int child = 0; child < 12; ++child)
        EXPECT_EQ(waves::isSpecialSlot(child), child <= 8 && child % 2 == 0) << child;
}

}  // namespace
