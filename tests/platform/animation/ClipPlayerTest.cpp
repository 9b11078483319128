// Clip players: play, is-playing, stop, the end of a clip that does not loop, and the enabled flag.

#include <gtest/gtest.h>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "tests/platform/animation/AnimationTestSupport.h"
#include "tests/support/FailureText.h"

using eftest::EventReceiver;

namespace {

// Runs a clip player on a small trap entity and checks what it plays, how it poses the glove and
// which events it delivers. Each test builds a Trap, controls the player through play, stop or the
// enabled flag, and steps the world where time has to pass. Positions and event counts therefore
// follow from the number of frames. The receiver sits on the same entity as the player and counts
// the events that reach it.
constexpr float kFrame = 0.1f;  // seconds per test frame

// A trap with a glove below it; the clips: "Swing" (0.45 s, once) and "Spin" (1 s, looping).
struct Trap {
    // The world must stay the first member: the references below are initialized from it in
    // declaration order, and it is destroyed after them.
    ef::World world;
    ef::Entity& trap = world.createEntity("Trap");
    ef::Entity& glove = world.createEntity("Glove", &trap);
    EventReceiver& receiver = trap.addComponent<EventReceiver>();
    ef::ClipPlayer* player = nullptr;

    explicit Trap(std::string defaultClip = {}, bool playOnEnable = false) {
        ef::AnimatorControllerBuilder b("Trap");
        // The glove moves 0.9 units in 0.45 s, which is 2 units per second. "Mark" sits exactly on
        // the end of the clip.
        b.clip(ef::AnimationClip("Swing", 0.45f, false)
                   .positionKey("Glove", 0.0f, {0, 0, 0})
                   .positionKey("Glove", 0.45f, {0, 0, 0.9f})
                   .event(0.45f, "Mark"));
        b.clip(ef::AnimationClip("Spin", 1.0f, true).event(0.5f, "Hit", 1));
        auto result = b.build();
        EXPECT_TRUE(result.ok()) << eftest::failureOf(result);
        // The batch stays open until the constructor returns, so the fields set after addComponent
        // are in place before the player acts on playOnEnable.
        ef::World::ConstructionBatch batch(world);
        player = &trap.addComponent<ef::ClipPlayer>();
        player->clips = result.value();
        player->defaultClip = std::move(defaultClip);
        player->playOnEnable = playOnEnable;
    }
};

TEST(ClipPlayer, PlayStartsTheDefaultClipWhichStopsAtItsEnd) {
    Trap t;  // no default named: the first clip, "Swing"
    EXPECT_FALSE(t.player->isPlaying());
    ASSERT_TRUE(t.player->play());
    EXPECT_TRUE(t.player->isPlaying("Swing"));
    t.world.stepFrames(2, kFrame);
    EXPECT_TRUE(t.player->isPlaying());
    // Two frames are 0.2 s, and at 2 units per second the glove is at 0.4.
    EXPECT_NEAR(t.glove.transform().localPosition().z, 0.4f, 1e-4f);
    t.world.stepFrames(3, kFrame);  // 0.5 s: past the end
    EXPECT_FALSE(t.player->isPlaying());
    EXPECT_NEAR(t.glove.transform().localPosition().z, 0.9f, 1e-5f) << "the last frame is posed";
    EXPECT_EQ(t.receiver.marks, 1) << "the event at the end fires as the clip stops";
    t.world.stepFrames(5, kFrame);
    EXPECT_EQ(t.receiver.marks, 1);
}

TEST(ClipPlayer, LoopingClipPlaysUntilStoppedAndPlayRestartsIt) {
    Trap t("Spin");
    ASSERT_TRUE(t.player->play());
    t.world.stepFrames(20, kFrame);
    EXPECT_TRUE(t.player->isPlaying("Spin"));
    EXPECT_EQ(t.receiver.hits.size(), 2u);  // at 0.5 and 1.5 s
    ASSERT_TRUE(t.player->play());
    // Playing the clip that is already running sets its time back to 0 at once, with no frame in
    // between.
    EXPECT_FLOAT_EQ(t.player->time(), 0.0f);
    t.player->stop();
    EXPECT_FALSE(t.player->isPlaying());
    // Ten frames are a full second, which would pass the event at 0.5 s again if the clip were
    // still running.
    t.world.stepFrames(10, kFrame);
    EXPECT_EQ(t.receiver.hits.size(), 2u);
}

TEST(ClipPlayer, PlayByNameSwitchesClipsAndRefusesUnknownOnes) {
    Trap t;
    ef::LogCapture log;
    EXPECT_TRUE(t.player->play("Spin"));
    EXPECT_TRUE(t.player->isPlaying("Spin"));
    EXPECT_TRUE(t.player->play("Swing"));
    EXPECT_FALSE(t.player->isPlaying("Spin"));
    EXPECT_FALSE(t.player->play("Spni"));
    // The name is looked up before the current clip is touched, so "Swing" carries on after the
    // failed call.
    EXPECT_TRUE(t.player->isPlaying("Swing")) << "a refused play leaves the clip playing";
    EXPECT_TRUE(log.contains("no clip \"Spni\" in \"Trap\""));
}

TEST(ClipPlayer, DisabledPlayerIsStoppedAndCannotStart) {
    Trap t("Spin");
    ASSERT_TRUE(t.player->play());
    // Disabling takes effect without a frame: the clip stops, the animation system no longer
    // counts the player, and play() returns false until it is enabled again.
    t.player->setEnabled(false);
    EXPECT_FALSE(t.player->isPlaying());
    EXPECT_FALSE(t.player->play());
    EXPECT_EQ(t.world.module<ef::AnimationSystem>().clipPlayerCount(), 0u);
    t.player->setEnabled(true);
    EXPECT_TRUE(t.player->play());
}

TEST(ClipPlayer, PlayOnEnableAndTheBindableOperation) {
    Trap automatic("Spin", true);
    // No frame has been stepped yet; the clip is already playing once the constructor has closed
    // its batch.
    EXPECT_TRUE(automatic.player->isPlaying("Spin"));

    Trap bound;
    // The operation is called by name and takes no argument, so it starts the default clip, here
    // the first one, "Swing".
    EXPECT_TRUE(bound.player->callOperation("Play"));
    EXPECT_TRUE(bound.player->isPlaying("Swing"));
    EXPECT_TRUE(bound.player->callOperation("Stop"));
    EXPECT_FALSE(bound.player->isPlaying());
}

}  // namespace
