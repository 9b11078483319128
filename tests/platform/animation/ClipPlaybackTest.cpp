// Clip playback under frame lengths a clip was not made for: frames many loops long, and lengths that are
// not numbers of seconds at all. Each advance ends, and time stays within the loop.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/animation/ClipPlayback.h"
#include "platform/core/World.h"

namespace {

TEST(ClipPlayback, FramesFarLongerThanALoopEndAndPassTheEventsOfABoundedNumberOfLoops) {
    ef::World world;
    ef::Entity& owner = world.createEntity("Owner");
    ef::AnimationClip blink("Blink", 0.001f, true);
    blink.event(0.0f, "Tick");
    struct Case {
        const char* what;
        float seconds;
        float normalizedAtLeast;  // loops completed, at least
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"a thousand seconds: a million loops", 1000.0f, 999'000.0f},
        {"beyond what a float can count down", 0x1p+100f, 2e9f},
        {"three loops and a half", 0.0035f, 3.0f},
        {"infinite", inf, 0.0f},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {"negative", -1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ef::ClipPlayback playback;
        playback.start(&blink);
        std::vector<const ef::ClipEvent*> passed;
        playback.advance(c.seconds, owner, passed);
        EXPECT_GE(playback.localTime(), 0.0f);
        EXPECT_LT(playback.localTime(), blink.duration());
        EXPECT_TRUE(std::isfinite(playback.normalizedTime()));
        EXPECT_GE(playback.normalizedTime(), c.normalizedAtLeast);
        EXPECT_LE(passed.size(), static_cast<std::size_t>(ef::ClipPlayback::kMostLoopsPerAdvance) + 1);
    }
}

TEST(ClipPlayback, AFewLoopsInOneFramePassEachLoopsEvents) {
    ef::World world;
    ef::Entity& owner = world.createEntity("Owner");
    ef::AnimationClip spin("Spin", 0.25f, true);
    spin.event(0.1f, "Half");
    ef::ClipPlayback playback;
    playback.start(&spin);
    std::vector<const ef::ClipEvent*> passed;
    playback.advance(1.0625f, owner, passed);  // four loops and a quarter of one
    EXPECT_EQ(passed.size(), 4u);
    EXPECT_FLOAT_EQ(playback.localTime(), 0.0625f);
    EXPECT_FLOAT_EQ(playback.normalizedTime(), 4.25f);
}

}  // namespace
