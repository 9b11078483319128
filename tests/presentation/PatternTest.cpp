// The point pattern: its points in order, without doubles, kept points from the scene, and its log lines;
// and the layout that places a template at each of its points.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/World.h"
#include "presentation/Pattern.h"
#include "presentation/PatternLayout.h"

// Each case seeds OP, lets the component run and compares the complete list, so a wrong order, a
// lost point or a double fails alike. With (1, 1) seeded, that point keeps the front and is left
// out of its usual fourth place, giving six points; with (5, 5) seeded there are seven.
TEST(Pattern, FillsItsPointsInOrderWithoutDoubles) {
    struct Case {
        const char* name;
        std::vector<ef::Vec2> before;
        std::vector<ef::Vec2> after;
    };
    const Case cases[] = {
        {"from empty", {}, {{0, 0}, {-1, 0}, {0, 1}, {1, 1}, {1, 0}, {-1, -1}}},
        {"(1, 1) already there stays first", {{1, 1}}, {{1, 1}, {0, 0}, {-1, 0}, {0, 1}, {1, 0}, {-1, -1}}},
        {"other scene points are kept",
         {{5, 5}},
         {{5, 5}, {0, 0}, {-1, 0}, {0, 1}, {1, 1}, {1, 0}, {-1, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ef::World world;
        ef::LogCapture log;
        Pattern& pattern = world.createEntity("Pattern").addComponent<Pattern>();
        // The seed has to be in place before the first frame, because that is when the component
        // adds its own points.
        pattern.OP = c.before;
        world.stepFrames(2);
        EXPECT_EQ(pattern.OP, c.after);
        ASSERT_EQ(log.entries().size(), 2u);
        EXPECT_EQ(log.entries()[0].message, "0\t0");
        EXPECT_EQ(log.entries()[1].message, "1\t1");
    }
}

// The pattern's (x, y) become steps along across and up from the holder's position. With the
// holder at x = 10, point (-1, 0) lands at (8, 0, 0) and (1, 1) at (12, 0, 3).
TEST(PatternLayout, PlacesACopyOfItsPieceAtEveryPointOfThePatternOnItsEntity) {
    ef::World world;
    ef::LogCapture log;
    auto piece = std::make_shared<ef::CodePrefab>(
        "dot", [](ef::World& w, ef::Entity* parent) -> ef::Entity& { return w.createEntity("Dot", parent); });
    ef::Entity& holder = world.createEntity("Holder");
    holder.transform().setPosition({10.0f, 0.0f, 0.0f});
    holder.addComponent<Pattern>();
    PatternLayout& layout = holder.addComponent<PatternLayout>();
    layout.piece = piece;
    layout.across = {2.0f, 0.0f, 0.0f};
    layout.up = {0.0f, 0.0f, 3.0f};
    world.stepFrames(2);
    const std::vector<ef::Vec2> points = holder.getComponent<Pattern>()->OP;
    // A count mismatch stops the test here, before the loop uses child indices to read points.
    ASSERT_EQ(holder.childCount(), static_cast<int>(points.size()));
    for (int i = 0; i < holder.childCount(); ++i) {
        const ef::Vec2 p = points[static_cast<std::size_t>(i)];
        EXPECT_EQ(holder.child(i)->transform().position(), ef::Vec3(10.0f + 2.0f * p.x, 0.0f, 3.0f * p.y))
            << i;
    }
}
