// Routes across the bot's floor: onto bridges, round pillars, never between twin bridges; and the kept
// search answers as a fresh one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/bot/FloorRoute.h"
#include "tests/app/bot/Floors.h"

namespace {

using edgefall::bot::Arena;
using edgefall::bot::FloorRoute;
using ef::Vec3;
using eftest::floors::joinedZones;
using eftest::floors::pillarInTheWay;
using eftest::floors::twinBridges;

TEST(FloorRoute, LeadsOntoTheBridgeRoundPillarsAndNeverBetweenTwinBridges) {
    struct Case {
        const char* name;
        Arena floor;
        Vec3 from, to;
    };
    const Case cases[] = {
        {"from a corner of the first zone", joinedZones(), {4, 0, 3.5f}, {0, 0, 12}},
        {"to a point between twin bridges", twinBridges(), {0, 0, 0}, {0, 0, 9}},
        {"round a pillar", pillarInTheWay(), {0, 0, 0}, {0, 0, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const edgefall::bot::FloorRoute route(c.floor, 0.6f);
        Vec3 at = c.from;
        // Following the waypoints in half-metre steps stays on the floor and arrives.
        for (int step = 0; step < 80; ++step) {
            const Vec3 way = route.nextWaypoint(at, c.to);
            ASSERT_TRUE(c.floor.contains(way, 0.5f)) << way.x << ", " << way.z;
            const Vec3 d = way - at;
            const float length = std::sqrt(d.x * d.x + d.z * d.z);
            if (length < 0.3f) break;
            at += d / length * std::min(0.5f, length);
            ASSERT_TRUE(c.floor.contains(at, 0.3f)) << "stepped to " << at.x << ", " << at.z;
        }
        EXPECT_NEAR(at.z, 9.0f, 3.5f) << "reached the bridge";
        EXPECT_GT(at.z, 5.5f);
    }
}

// A route object keeps its last search and goes on with it for the next goal from the same cell; every
// answer must be the one a route object that has never searched gives.
TEST(FloorRoute, AKeptSearchAnswersAsAFreshOne) {
    for (const Arena& floor : {joinedZones(), twinBridges(), pillarInTheWay()}) {
        FloorRoute kept(floor, 0.6f);
        const std::vector<Vec3> starts{{0, 0, 0}, {0.1f, 0, 0.1f}, {4, 0, 3.5f}, {0, 0, 9}, {0, 0, 0}};
        const std::vector<Vec3> goals{{0, 0, 12}, {3, 0, 18},  {-4, 0, -4},
                                      {0, 0, 9},  {30, 0, 30}, {0, 0, 0.2f}};
        for (const Vec3& from : starts) {
            for (const Vec3& to : goals) {
                const Vec3 fresh = FloorRoute(floor, 0.6f).nextWaypoint(from, to);
                const Vec3 answer = kept.nextWaypoint(from, to);
                EXPECT_EQ(answer, fresh)
                    << "from " << from.x << ", " << from.z << " to " << to.x << ", " << to.z;
            }
        }
    }
}

}  // namespace
