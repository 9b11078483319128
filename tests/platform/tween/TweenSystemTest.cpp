// Tweens in a headless world: values at chosen frames, chains, ownership, transforms and punches.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"

namespace {

// Starts a float tween from its every-frame hook, once, in the frame `startFrame`.
class TweenStarter : public ef::ComponentOf<TweenStarter> {
public:
    static void describe(ef::TypeBuilder<TweenStarter>& t) { t.name("TweenStarter"); }
    std::uint64_t startFrame = 0;
    std::vector<float> values;
    void onUpdate(float) override {
        // The hook runs each frame, so the exact comparison is what keeps it to a single tween.
        if (world().clock().frameCount() != startFrame) return;
        // The callback holds `this`; making the component's own entity the owner ends the tween
        // when that entity is destroyed.
        world().module<ef::TweenSystem>().value(entity(), 2.0f, 4.0f, 0.1f,
                                                [this](float v) { values.push_back(v); });
    }
};

struct TweenTest : ::testing::Test {
    // The world comes first because the two references below are initialised from it, in
    // declaration order.
    ef::World world;
    ef::TweenSystem& tweens = world.module<ef::TweenSystem>();
    ef::Entity& owner = world.createEntity("owner");
};

TEST_F(TweenTest, ValueTweenFollowsEachEasingFromStartValueToExactEnd) {
    struct Case {
        ef::Ease ease;
        std::vector<float> expected;  // frames of 0.1 s over 0.5 s, from 10 to 20
    };
    // A 0.5 s tween in 0.1 s frames gets six updates, at progress 0, 0.2 up to 1. In-quad at the
    // second is 10 + 10 · 0.04 = 10.4.
    const Case cases[] = {
        {ef::Ease::Linear, {10.0f, 12.0f, 14.0f, 16.0f, 18.0f, 20.0f}},
        {ef::Ease::InQuad, {10.0f, 10.4f, 11.6f, 13.6f, 16.4f, 20.0f}},
        {ef::Ease::OutQuad, {10.0f, 13.6f, 16.4f, 18.4f, 19.6f, 20.0f}},
        {ef::Ease::InOutQuad, {10.0f, 10.8f, 13.2f, 16.8f, 19.2f, 20.0f}},
    };
    for (const Case& c : cases) {
        std::vector<float> values;
        int completions = 0;
        // The ease and the completion can be chained after the call because starting a tween
        // delivers no value yet; the first update waits for the next frame.
        tweens.value(owner, 10.0f, 20.0f, 0.5f, [&](float v) { values.push_back(v); })
            .setEase(c.ease)
            .onComplete([&] {
                ++completions;
                EXPECT_EQ(values.back(), 20.0f) << "completion follows the update with the end value";
            });
        // Two frames more than the six needed, so an update or a second completion after the end
        // would show in the counts.
        world.stepFrames(8, 0.1f);
        // Fatal on a mismatch, since the loop below indexes `expected` by the number of values
        // received.
        ASSERT_EQ(values.size(), c.expected.size()) << ef::easeName(c.ease);
        for (std::size_t i = 0; i < values.size(); ++i) {
            EXPECT_NEAR(values[i], c.expected[i], 1e-4f) << ef::easeName(c.ease) << " frame " << i;
        }
        EXPECT_EQ(values.back(), 20.0f) << "the last update is exactly the end value";
        EXPECT_EQ(completions, 1);
    }
    EXPECT_EQ(tweens.runningCount(), 0u);
}

TEST_F(TweenTest, WithoutAnEaseTheTweenIsLinear) {
    std::vector<float> values;
    tweens.value(owner, 0.0f, 1.0f, 0.4f, [&](float v) { values.push_back(v); });
    world.stepFrames(5, 0.1f);
    // Index 0 holds the start value, so index 1 is the second update: 0.1 s of 0.4 s, a quarter of
    // the way.
    EXPECT_NEAR(values[1], 0.25f, 1e-5f);
    EXPECT_NEAR(values[2], 0.5f, 1e-5f);
    EXPECT_NEAR(values[3], 0.75f, 1e-5f);
}

TEST_F(TweenTest, RunsFromTheFrameItIsStarted) {
    // Started in an every-frame hook: the same frame's tween slot delivers the start value.
    auto& starter = owner.addComponent<TweenStarter>();
    starter.startFrame = 3;
    // The third of these frames has frame count 3, so the hook starts the tween there and its
    // first value arrives before the call returns.
    world.stepFrames(3, 0.05f);
    ASSERT_EQ(starter.values.size(), 1u);
    EXPECT_EQ(starter.values[0], 2.0f);
    // Two frames of 0.05 s cover the 0.1 s duration: halfway at 3, then the end at 4.
    world.stepFrames(2, 0.05f);
    ASSERT_EQ(starter.values.size(), 3u);
    EXPECT_NEAR(starter.values[1], 3.0f, 1e-5f);
    EXPECT_EQ(starter.values[2], 4.0f);
    world.stepFrames(3, 0.05f);
    EXPECT_EQ(starter.values.size(), 3u) << "no update after the end";

    // Started between frames: the next frame's update is the first, with the start value.
    std::vector<float> values;
    tweens.value(owner, 5.0f, 6.0f, 1.0f, [&](float v) { values.push_back(v); });
    EXPECT_TRUE(values.empty());
    // The frame is half the duration long, yet the value is still 5: time counts from the first
    // update, not from the call.
    world.step(0.5f);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], 5.0f);
}

TEST_F(TweenTest, CompletesInTheFrameTheDurationIsReachedAtSixtyFramesPerSecond) {
    std::vector<float> values;
    std::uint64_t completedFrame = 0;
    world.step();
    // The tween starts between frames, so its first update falls in the next frame and the count
    // runs from there.
    const std::uint64_t startFrame = world.clock().frameCount() + 1;
    tweens.value(owner, 0.1f, 0.7f, 0.3f, [&](float v) { values.push_back(v); }).onComplete([&] {
        completedFrame = world.clock().frameCount();
    });
    world.stepFrames(40);
    // Guards against rounding: if the summed frame times fell a hair short of 0.3 s, completion
    // would slip to a 19th frame.
    EXPECT_EQ(completedFrame - startFrame, 18u) << "0.3 s is 18 frames of 1/60 s after the first update";
    // One update at the start value plus the 18 frames after it.
    EXPECT_EQ(values.size(), 19u);
    EXPECT_EQ(values.front(), 0.1f);
    EXPECT_EQ(values.back(), 0.7f);
}

TEST_F(TweenTest, WhileTheApplicationIsPausedOnlyTweensMarkedForItGoOn) {
    std::vector<float> game, interface;
    tweens.value(owner, 0.0f, 1.0f, 0.1f, [&](float v) { game.push_back(v); });
    tweens.value(owner, 0.0f, 1.0f, 0.1f, [&](float v) { interface.push_back(v); }).runWhilePaused();
    // Gives both tweens their first update before the pause, so the paused frames measure elapsed
    // time alone.
    world.step();
    world.setPausedByGame(true);
    world.stepFrames(10);
    EXPECT_EQ(game, (std::vector<float>{0.0f})) << "frozen with simulated time";
    // 0.1 s is six frames of 1/60 s, plus the first update that delivers the start value.
    ASSERT_GE(interface.size(), 7u);
    EXPECT_EQ(interface.back(), 1.0f) << "0.1 s of paused frames ran it to its end";
    world.setPausedByGame(false);
    // The simulated tween goes on from where it froze and needs six more frames; ten leave room.
    world.stepFrames(10);
    EXPECT_EQ(game.back(), 1.0f);
}

TEST_F(TweenTest, ChainedTweensStartInTheFrameTheirPredecessorCompletesSoDurationsAddUp) {
    // A view widening 60 -> 75 and back over two 0.25 s tweens, each started from the previous completion.
    std::vector<std::string> order;
    float fieldOfView = 60.0f;
    const auto setFov = [&](float v) { fieldOfView = v; };
    const double start = world.clock().time();
    double widened = 0.0;
    double narrowed = 0.0;
    tweens.value(owner, 60.0f, 75.0f, 0.25f, setFov).onComplete([&] {
        order.emplace_back("widened");
        widened = world.clock().time();
        EXPECT_EQ(fieldOfView, 75.0f);
        // Started inside the completion callback, so the system must accept new tweens while it is
        // updating. The locals captured by reference outlive both tweens.
        tweens.value(owner, 75.0f, 60.0f, 0.25f, setFov).onComplete([&] {
            order.emplace_back("narrowed");
            narrowed = world.clock().time();
        });
    });
    // The twelfth update is at 11/60 s, about 73% of the first tween, so the view is near 71 and
    // strictly between the ends.
    world.stepFrames(12);
    EXPECT_GT(fieldOfView, 60.0f);
    EXPECT_LT(fieldOfView, 75.0f);
    world.stepFrames(40);
    EXPECT_EQ(order, (std::vector<std::string>{"widened", "narrowed"}));
    EXPECT_EQ(fieldOfView, 60.0f);
    // The first update falls in the first frame, whose time is start + 1/60.
    const double first = start + ef::Clock::kHeadlessFrame;
    EXPECT_NEAR(widened - first, 0.25, 1e-6);
    // A frame lost between the two tweens would make this about 0.517, far outside the tolerance.
    EXPECT_NEAR(narrowed - first, 0.5, 1e-6);
}

TEST_F(TweenTest, FlyThenTwoPunchesCompleteAfterTheSumOfTheirDurations) {
    // A flying marker then two punches, as a pickup does: 1 + 0.2 + 0.4 s.
    ef::Entity& icon = world.createEntity("icon");
    ef::Entity& counter = world.createEntity("counter");
    ef::Vec2 marker{300.0f, -120.0f};
    std::vector<std::string> order;
    world.step();
    const std::uint64_t firstFrame = world.clock().frameCount() + 1;
    std::uint64_t countedFrame = 0;
    tweens
        .vectorTo(
            owner, [&] { return marker; }, [&](ef::Vec2 v) { marker = v; }, ef::Vec2{0.0f, 0.0f}, 1.0f)
        .setEase(ef::Ease::InQuad)
        .onComplete([&] {
            order.emplace_back("arrived");
            tweens.punchScale(icon.transform(), {0.2f, 0.2f, 0.0f}, 0.2f, 10, 1.0f).onComplete([&] {
                order.emplace_back("icon");
                tweens.punchScale(counter.transform(), {0.2f, 0.2f, 0.0f}, 0.4f, 10, 1.0f).onComplete([&] {
                    order.emplace_back("counter");
                    countedFrame = world.clock().frameCount();
                });
            });
        });
    // The 31st update is 30 frames after the first, exactly half of the 1 s flight.
    world.stepFrames(31);  // updates at 0 .. 0.5 s
    EXPECT_NEAR(marker.x, 300.0f * (1.0f - 0.25f), 1.0f) << "in-quad: a quarter of the way at half time";
    world.stepFrames(100);
    EXPECT_EQ(order, (std::vector<std::string>{"arrived", "icon", "counter"}));
    // 60 frames of flight, 12 for the icon and 24 for the counter make 96, so neither handover
    // costs a frame.
    EXPECT_EQ(countedFrame - firstFrame, 96u) << "1.6 s of frames of 1/60 s";
    EXPECT_EQ(marker, ef::Vec2(0.0f, 0.0f));
    // Compared exactly: a punch must restore the scale it started from, without leftover rounding
    // that would add up over repeated pickups.
    EXPECT_EQ(icon.transform().localScale(), ef::Vec3(1.0f));
    EXPECT_EQ(counter.transform().localScale(), ef::Vec3(1.0f));
}

TEST_F(TweenTest, DestroyedOwnerEndsItsTweensWithoutCompletion) {
    ef::Entity& other = world.createEntity("other");
    int ownerUpdates = 0;
    int ownerCompletions = 0;
    int otherCompletions = 0;
    tweens.value(owner, 0.0f, 1.0f, 0.5f, [&](float) { ++ownerUpdates; }).onComplete([&] {
        ++ownerCompletions;
    });
    // No owner is passed here; the punch belongs to the entity of the transform it changes, so it
    // must end with that entity too.
    tweens.punchScale(owner.transform(), {1.0f, 1.0f, 1.0f}, 0.5f).onComplete([&] { ++ownerCompletions; });
    // A tween without an update callback is allowed and still completes, which makes it usable as
    // a timer.
    tweens.value(other, 0.0f, 1.0f, 0.5f, nullptr).onComplete([&] { ++otherCompletions; });
    world.stepFrames(5);
    world.destroy(owner);
    world.step();  // destruction takes effect at the end of this frame, after its tween slot
    // Five frames before the call and the one in which the destruction is carried out.
    EXPECT_EQ(ownerUpdates, 6);
    EXPECT_EQ(tweens.runningCount(), 3u);
    // 60 frames are 1 s, twice the duration, so a tween that survived its owner would have
    // completed by now.
    world.stepFrames(60);
    EXPECT_EQ(ownerUpdates, 6);
    EXPECT_EQ(ownerCompletions, 0);
    EXPECT_EQ(otherCompletions, 1);
    EXPECT_EQ(tweens.runningCount(), 0u);
}

TEST_F(TweenTest, TweenEndsWhenItsOwnerGoesWithASceneLoad) {
    // The scene creates nothing; loading it is enough to remove the owner.
    world.scenes().add("empty", [](ef::World&) { return true; });
    int updates = 0;
    bool completed = false;
    tweens.value(owner, 0.0f, 1.0f, 1.0f, [&](float) { ++updates; }).onComplete([&] { completed = true; });
    world.step();
    world.loadScene("empty");
    // 1.5 s, longer than the tween, so a missing completion means it was ended and not just
    // unfinished. `owner` must not be used from here on.
    world.stepFrames(90);
    EXPECT_EQ(updates, 2) << "the frame of the load still updates; none after";
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, MoveToTweensTheWorldPositionUnderAParent) {
    ef::Entity& parent = world.createEntity("parent");
    ef::Entity& pad = world.createEntity("pad", &parent);
    parent.transform().setPosition({10.0f, 0.0f, 0.0f});
    pad.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
    int completions = 0;
    // The target is in world space. The pad starts at world (10, 1, 0), so x stays at 10; taken as
    // a local position, the target would put it at world x = 20.
    tweens.moveTo(pad.transform(), {10.0f, 0.94f, 2.0f}, 0.1f).onComplete([&] { ++completions; });
    world.stepFrames(4, 0.025f);  // updates at 0, 0.025, 0.05, 0.075 s
    // Three quarters of the way: y has dropped 0.045 of its 0.06, and z has gone 1.5 of 2.
    EXPECT_NEAR(pad.transform().position().y, 1.0f - 0.06f * 0.75f, 1e-6f);
    EXPECT_NEAR(pad.transform().position().z, 1.5f, 1e-6f);
    EXPECT_EQ(completions, 0);
    // Leaving before the end: a rise of 0.06 from where it is now ends off the rest height.
    tweens.moveTo(pad.transform(), pad.transform().position() + ef::Vec3(0.0f, 0.06f, 0.0f), 0.1f);
    world.stepFrames(10, 0.025f);
    // Starting a second move doesn't cancel the first, which still runs to its end and completes
    // once.
    EXPECT_EQ(completions, 1);
    // The second move left from 0.955 and ends later than the first, so its target, 0.955 + 0.06 =
    // 1.015, is the one that stays.
    EXPECT_NEAR(pad.transform().position().y, 1.0f + 0.06f * 0.25f, 1e-5f) << "0.06 above where it was left";
}

TEST_F(TweenTest, ScaleToStartsFromTheScaleItHasWhenStarted) {
    // Two growths of a tenth of x, the second started halfway through the first.
    ef::Transform& tool = owner.transform();
    const auto grow = [&] {
        // Reads the scale at the moment of the call, so the second growth builds on the
        // half-finished first one.
        const ef::Vec3 s = tool.localScale();
        const float d = s.x / 10.0f;
        tweens.scaleTo(tool, {s.x + d, s.y + d, s.z}, 1.0f);
    };
    grow();
    world.stepFrames(31);  // updates at 0 .. 0.5 s
    EXPECT_NEAR(tool.localScale().x, 1.05f, 1e-5f);
    grow();
    world.stepFrames(120);
    // The second call saw 1.05 and aimed at 1.05 · 1.1 = 1.155. It outlasts the first tween, whose
    // own target was 1.1, and so decides the final scale.
    EXPECT_NEAR(tool.localScale().x, 1.155f, 1e-5f);
    EXPECT_NEAR(tool.localScale().y, 1.155f, 1e-5f);
    EXPECT_EQ(tool.localScale().z, 1.0f);
}

TEST_F(TweenTest, PunchScaleOscillatesAboutItsStartAndEndsExactlyThere) {
    for (const float elasticity : {1.0f, 0.0f}) {
        ef::Transform& t = owner.transform();
        t.setLocalScale({1.0f, 2.0f, 1.0f});
        float highest = 0.0f;
        float lowest = 10.0f;
        bool done = false;
        tweens.punchScale(t, {0.2f, 0.4f, 0.0f}, 0.2f, 10, elasticity).onComplete([&] { done = true; });
        // Steps of 1 ms, about 200 in all, are fine enough to catch the peaks of ten swings. The
        // completion is the sole way out of the loop.
        while (!done) {
            world.step(0.001f);
            highest = std::max(highest, t.localScale().x);
            lowest = std::min(lowest, t.localScale().x);
            EXPECT_EQ(t.localScale().z, 1.0f);
            // The punch is twice as large in y as in x, so the y offset must be double the x
            // offset at each step.
            EXPECT_NEAR(t.localScale().y - 2.0f, 2.0f * (t.localScale().x - 1.0f), 1e-5f)
                << "along the punch";
        }
        EXPECT_EQ(t.localScale(), ef::Vec3(1.0f, 2.0f, 1.0f)) << "elasticity " << elasticity;
        // With ten swings the first peak is at a fortieth of the duration, where damping leaves
        // 0.975 of the punch: 1 + 0.2 · 0.975 = 1.195.
        EXPECT_GT(highest, 1.18f);
        EXPECT_LE(highest, 1.2f);
        if (elasticity > 0.0f) {
            // The first back swing peaks at 3/40 of the duration: 1 − 0.2 · 0.925 = 0.815.
            EXPECT_LT(lowest, 0.85f) << "swings back past the start";
        } else {
            EXPECT_EQ(lowest, 1.0f) << "never passes the start";
        }
    }
}

TEST_F(TweenTest, VectorTweensDeliverEveryComponent) {
    ef::Vec3 v3{0.0f};
    ef::Vec2 v2{0.0f};
    tweens.vector(owner, ef::Vec3{0.0f, 0.0f, 0.0f}, ef::Vec3{2.0f, -4.0f, 8.0f}, 0.2f,
                  [&](ef::Vec3 v) { v3 = v; });
    tweens.vector(owner, ef::Vec2{1.0f, 1.0f}, ef::Vec2{3.0f, 5.0f}, 0.2f, [&](ef::Vec2 v) { v2 = v; })
        .setEase(ef::Ease::OutQuad);
    // The second update is at half time: linear gives half of each component, while out-quad gives
    // 0.75 of the way, so the two tweens' eases must stay apart.
    world.stepFrames(2, 0.1f);
    EXPECT_NEAR(v3.x, 1.0f, 1e-5f);
    EXPECT_NEAR(v3.y, -2.0f, 1e-5f);
    EXPECT_NEAR(v3.z, 4.0f, 1e-5f);
    EXPECT_NEAR(v2.x, 1.0f + 2.0f * 0.75f, 1e-5f);
    EXPECT_NEAR(v2.y, 1.0f + 4.0f * 0.75f, 1e-5f);
    world.step(0.1f);
    EXPECT_EQ(v3, ef::Vec3(2.0f, -4.0f, 8.0f));
    EXPECT_EQ(v2, ef::Vec2(3.0f, 5.0f));
}

TEST_F(TweenTest, CancelledTweenStopsWithoutCompletionAndItsHandleStaysDead) {
    int updates = 0;
    bool completed = false;
    const ef::TweenHandle handle = tweens.value(owner, 0.0f, 1.0f, 1.0f, [&](float) { ++updates; })
                                       .onComplete([&] { completed = true; })
                                       .handle();
    world.stepFrames(3);
    EXPECT_TRUE(tweens.isRunning(handle));
    tweens.cancel(handle);
    // Cancelling takes effect at once, without waiting for the next frame.
    EXPECT_FALSE(tweens.isRunning(handle));
    world.stepFrames(90);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(completed);
    // The slot is reused by the next tween, which the old handle does not name.
    const ef::TweenHandle next = tweens.value(owner, 0.0f, 1.0f, 1.0f, nullptr).handle();
    // The same index with a different answer below: a handle has to carry more than its slot, or
    // an old one could cancel a stranger's tween.
    EXPECT_EQ(next.index, handle.index);
    EXPECT_FALSE(tweens.isRunning(handle));
    EXPECT_TRUE(tweens.isRunning(next));
    tweens.cancelAll(owner);
    EXPECT_FALSE(tweens.isRunning(next));
}

TEST_F(TweenTest, CancellingFromItsOwnUpdateSkipsTheCompletion) {
    bool completed = false;
    // Declared ahead of the tween because the callback refers to it; it is assigned before the
    // first update, which comes with the step below.
    ef::TweenHandle handle;
    // With a duration of 0 the first update is also the last, so the completion would be due right
    // after this callback cancels the tween.
    handle = tweens.value(owner, 0.0f, 1.0f, 0.0f, [&](float) { tweens.cancel(handle); })
                 .onComplete([&] { completed = true; })
                 .handle();
    world.step();
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.runningCount(), 0u);
}

TEST_F(TweenTest, ReturnedReferenceStaysValidWhileManyMoreTweensStart) {
    std::vector<float> values;
    ef::Tween& first = tweens.value(owner, 0.0f, 1.0f, 0.5f, [&](float v) { values.push_back(v); });
    // Enough tweens to make the storage grow many times; if growing moved the tweens, `first`
    // would dangle.
    for (int i = 0; i < 5000; ++i) tweens.value(owner, 0.0f, 1.0f, 0.5f, nullptr);
    first.setEase(ef::Ease::InQuad);
    world.stepFrames(2, 0.25f);
    // Half time gives 0.25 with in-quad; the default linear ease would give 0.5.
    EXPECT_NEAR(values[1], 0.25f, 1e-6f) << "the ease set through the old reference took effect";
}

TEST_F(TweenTest, BadDurationIsReportedAndJumpsToTheEnd) {
    // Captures from before the call, because the bad duration is reported when the tween is
    // started and not at its first update.
    ef::LogCapture log;
    std::vector<float> values;
    bool completed = false;
    tweens.value(owner, 1.0f, 3.0f, -1.0f, [&](float v) { values.push_back(v); }).onComplete([&] {
        completed = true;
    });
    EXPECT_TRUE(log.contains("duration -1"));
    world.step();
    // A single update with the end value: the start value 1 is never delivered, and the completion
    // still follows.
    EXPECT_EQ(values, std::vector<float>{3.0f});
    EXPECT_TRUE(completed);
}

}  // namespace
