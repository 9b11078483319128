// The point pattern: its points in order, without doubles, kept points from the scene, and its log lines.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "presentation/Pattern.h"

TEST(Pattern, FillsItsPointsInOrderWithoutDoubles) {
    struct Case {
        const char* name;
        std::vector<ef::Vec2> before;
        std::vector<ef::Vec2> after;
    };
    const Case cases[] = {
        {"from empty", {}, {{0, 0}, {-1, 0}, {0, 1}, {1, 1}, {1, 0}, {-1, -1}}},
        {"(1, 1) already there stays first", {{1, 1}}, {{1, 1}, {0, 0}, {-1, 0}, {0, 1}, {1, 0}, {-1, -1}}},
        {"other scene points are kept", {{5, 5}}, {{5, 5}, {0, 0}, {-1, 0}, {0, 1}, {1, 1}, {1, 0}, {-1, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ef::World world;
        ef::LogCapture log;
        Pattern& pattern = world.createEntity("Pattern").addComponent<Pattern>();
        pattern.OP = c.before;
        world.stepFrames(2);
        EXPECT_EQ(pattern.OP, c.after);
        ASSERT_EQ(log.entries().size(), 2u);
        EXPECT_EQ(log.entries()[0].message, "0\t0");
        EXPECT_EQ(log.entries()[1].message, "1\t1");
    }
}
