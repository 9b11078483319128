// Sampling of keyframed tracks and the order of events in a clip.

#include <gtest/gtest.h>

#include "platform/animation/AnimationClip.h"

namespace {

TEST(AnimationClip, VectorTrackHoldsEndsAndInterpolatesBetweenKeys) {
    ef::AnimationClip clip("Lift", 2.0f, false);
    // Keys given out of order on purpose: the clip sorts them.
    clip.positionKey("Arm", 1.5f, {4, 0, 0})
        .positionKey("Arm", 0.5f, {0, 0, 0})
        .positionKey("Arm", 1.0f, {0, 2, 0});
    ASSERT_EQ(clip.tracks().size(), 1u);
    const ef::ClipTrack& track = clip.tracks()[0];

    struct Case {
        float time;
        ef::Vec3 expected;
    };
    const Case cases[] = {
        {0.0f, {0, 0, 0}},   // before the first key: the first value
        {0.75f, {0, 1, 0}},  // halfway between keys 1 and 2
        {1.0f, {0, 2, 0}},   // on a key
        {1.25f, {2, 1, 0}},  // halfway between keys 2 and 3
        {2.0f, {4, 0, 0}},   // after the last key: the last value
    };
    for (const Case& c : cases) {
        const ef::Vec3 v = track.sampleVector(c.time);
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << "t=" << c.time;
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << "t=" << c.time;
        EXPECT_NEAR(v.z, c.expected.z, 1e-5f) << "t=" << c.time;
    }
}

TEST(AnimationClip, RotationTrackTurnsAlongTheShortestArc) {
    ef::AnimationClip clip("Turn", 1.0f, false);
    clip.rotationKey("", 0.0f, ef::Vec3(0, 0, 0)).rotationKey("", 1.0f, ef::Vec3(0, 90, 0));
    const ef::Quat half = clip.tracks()[0].sampleRotation(0.5f);
    const ef::Vec3 euler = ef::eulerFromRotation(half);
    EXPECT_NEAR(euler.y, 45.0f, 1e-3f);
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
}

TEST(AnimationClip, TracksAreKeptPerPathAndPropertyAndEventsInTimeOrder) {
    ef::AnimationClip clip("Swing", 1.0f, true);
    clip.positionKey("A", 0, {}).scaleKey("A", 0, {1, 1, 1}).positionKey("B", 0, {}).positionKey("A", 1, {});
    EXPECT_EQ(clip.tracks().size(), 3u);
    clip.event(0.5f, "Second").event(0.1f, "First").event(0.5f, "Third");
    ASSERT_EQ(clip.events().size(), 3u);
    EXPECT_EQ(clip.events()[0].operation, "First");
    EXPECT_EQ(clip.events()[1].operation, "Second");
    EXPECT_EQ(clip.events()[2].operation, "Third");
}

}  // namespace
