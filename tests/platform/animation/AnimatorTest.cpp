// Animators in a headless world: transitions on parameters and exit time, state hooks, clip events,
// poses and the enabled flag.

#include <gtest/gtest.h>

#include <functional>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "tests/platform/animation/AnimationTestSupport.h"

using eftest::built;
using eftest::EventReceiver;
using eftest::Journal;

namespace {

// Runs animators in a small headless world and checks the state they are in, the hooks and events
// they call and the poses they write. Each test describes a controller with the builder, turns it
// into a shared controller with built() and attaches it through Rig::animate(). Time then passes
// in steps of kFrame, so on a clip of one second every frame adds a tenth of its normalized time.
// An update tests transitions before it advances the clip, so a parameter set between two steps
// acts in the next one, while a time reached in one frame is first seen by the transitions of the
// following frame.
constexpr float kFrame = 0.1f;  // seconds per test frame

// Player (root) > Model (the animator) > Arm > Hand.
struct Rig {
    // The world has to stay the first member. Members are initialised in the order of declaration,
    // and the references below are obtained from it, each parent ahead of its child.
    ef::World world;
    ef::Entity& player = world.createEntity("Player");
    ef::Entity& model = world.createEntity("Model", &player);
    ef::Entity& arm = world.createEntity("Arm", &model);
    ef::Entity& hand = world.createEntity("Hand", &arm);

    // Adds an animator to `on`, or to the model when `on` is null, and hands it the controller.
    // The batch stays open until the function returns, which is what puts the assignment ahead of
    // enabling.
    ef::Animator& animate(std::shared_ptr<ef::AnimatorController> controller, ef::Entity* on = nullptr) {
        ef::World::ConstructionBatch batch(world);  // enable runs with the controller in place
        auto& animator = (on ? *on : model).addComponent<ef::Animator>();
        animator.controller = std::move(controller);
        return animator;
    }
};

// ---------------------------------------------------------------- transitions

struct ConditionCase {
    // Shown by SCOPED_TRACE when a check fails, since all cases share the same lines of test code.
    const char* name;
    // Used in this order: `declare` adds the parameters and `condition` fills the transition from
    // A to B before the controller is built, then `set` changes the running animator after its
    // first frame.
    std::function<void(ef::AnimatorControllerBuilder&)> declare;
    std::function<void(ef::TransitionBuilder&)> condition;
    std::function<void(ef::Animator&)> set;
    // Whether the animator is in B one frame after `set`; false means it must still be in A.
    bool moves;
};

TEST(Animator, TransitionsFollowTheirConditions) {
    // For cases in which the declared default alone has to keep the transition from being taken.
    const auto none = [](ef::Animator&) {};
    const ConditionCase cases[] = {
        {"float above threshold", [](auto& b) { b.floatParameter("Speed"); },
         [](auto& t) { t.greater("Speed", 0.1f); }, [](auto& a) { a.setFloat("Speed", 0.2f); }, true},
        {"float at threshold is not above", [](auto& b) { b.floatParameter("Speed"); },
         [](auto& t) { t.greater("Speed", 0.1f); }, [](auto& a) { a.setFloat("Speed", 0.1f); }, false},
        {"float below threshold", [](auto& b) { b.floatParameter("Speed", 1.0f); },
         [](auto& t) { t.less("Speed", 0.5f); }, [](auto& a) { a.setFloat("Speed", 0.4f); }, true},
        {"float default above a less test", [](auto& b) { b.floatParameter("Speed", 1.0f); },
         [](auto& t) { t.less("Speed", 0.5f); }, none, false},
        {"bool set true", [](auto& b) { b.boolParameter("Stop"); }, [](auto& t) { t.isTrue("Stop"); },
         [](auto& a) { a.setBool("Stop", true); }, true},
        {"bool left false", [](auto& b) { b.boolParameter("Stop"); }, [](auto& t) { t.isTrue("Stop"); }, none,
         false},
        {"bool set false", [](auto& b) { b.boolParameter("Stop", true); }, [](auto& t) { t.isFalse("Stop"); },
         [](auto& a) { a.setBool("Stop", false); }, true},
        {"int equal", [](auto& b) { b.intParameter("Kind"); }, [](auto& t) { t.equals("Kind", 2); },
         [](auto& a) { a.setInt("Kind", 2); }, true},
        {"int not equal", [](auto& b) { b.intParameter("Kind"); }, [](auto& t) { t.equals("Kind", 2); },
         [](auto& a) { a.setInt("Kind", 3); }, false},
        {"int differs", [](auto& b) { b.intParameter("Kind"); }, [](auto& t) { t.notEquals("Kind", 0); },
         [](auto& a) { a.setInt("Kind", 1); }, true},
        {"int above", [](auto& b) { b.intParameter("Kind"); }, [](auto& t) { t.greater("Kind", 2); },
         [](auto& a) { a.setInt("Kind", 3); }, true},
        {"int at threshold", [](auto& b) { b.intParameter("Kind"); }, [](auto& t) { t.greater("Kind", 2); },
         [](auto& a) { a.setInt("Kind", 2); }, false},
        {"int below", [](auto& b) { b.intParameter("Kind"); }, [](auto& t) { t.less("Kind", 0); },
         [](auto& a) { a.setInt("Kind", -1); }, true},
        {"trigger set", [](auto& b) { b.triggerParameter("Go"); }, [](auto& t) { t.triggered("Go"); },
         [](auto& a) { a.setTrigger("Go"); }, true},
        {"trigger set and reset", [](auto& b) { b.triggerParameter("Go"); },
         [](auto& t) { t.triggered("Go"); },
         [](auto& a) {
             // Both calls come before the next update, so no transition ever sees the trigger set.
             a.setTrigger("Go");
             a.resetTrigger("Go");
         },
         false},
        {"two conditions, one met", [](auto& b) { b.floatParameter("Speed").boolParameter("Stop"); },
         [](auto& t) { t.greater("Speed", 0.1f).isTrue("Stop"); }, [](auto& a) { a.setFloat("Speed", 1.0f); },
         false},
        {"two conditions, both met", [](auto& b) { b.floatParameter("Speed").boolParameter("Stop"); },
         [](auto& t) { t.greater("Speed", 0.1f).isTrue("Stop"); },
         [](auto& a) {
             // Conditions of one transition are joined by "and". The previous case sets only Speed
             // and stays in A; here both hold in the same frame.
             a.setFloat("Speed", 1.0f);
             a.setBool("Stop", true);
         },
         true},
    };
    for (const ConditionCase& c : cases) {
        SCOPED_TRACE(c.name);
        ef::AnimatorControllerBuilder b("Case");
        c.declare(b);
        // No default state is named, so the animator starts in the first one declared, A.
        b.state("A").state("B");
        // The conditions added through `t` end up in `b`, which is built below without `t` being
        // handed back to it.
        ef::TransitionBuilder t = b.transition("A", "B");
        c.condition(t);
        // A new world for each case, so that no parameter or state is carried over from the one
        // before.
        Rig rig;
        ef::Animator& animator = rig.animate(built(b));
        // One frame with the declared defaults comes first. It shows that the transition is not
        // taken by itself: a Speed of 1.0, for example, is not below 0.5 until `set` lowers it to
        // 0.4.
        rig.world.step(kFrame);
        ASSERT_TRUE(animator.isInState("A"));
        c.set(animator);
        rig.world.step(kFrame);
        EXPECT_EQ(animator.isInState("B"), c.moves);
    }
}

TEST(Animator, TakingATransitionUsesUpItsTrigger) {
    ef::AnimatorControllerBuilder b("Bounce");
    b.triggerParameter("Go").state("A").state("B");
    b.transition("A", "B").triggered("Go");
    // The way back waits for the same trigger, so a trigger that stayed set would send the
    // animator to and fro between the two states.
    b.transition("B", "A").triggered("Go");
    Rig rig;
    ef::Animator& animator = rig.animate(built(b));
    // Set before the first update. That update starts in A and already takes the transition, so an
    // early trigger is not lost.
    animator.setTrigger("Go");
    rig.world.step(kFrame);
    EXPECT_TRUE(animator.isInState("B"));
    EXPECT_FALSE(animator.isTriggerSet("Go"));
    rig.world.stepFrames(3, kFrame);
    EXPECT_TRUE(animator.isInState("B"));  // one set, one transition: it does not bounce back
}

struct ExitCase {
    bool loop;
    // Counted in clip lengths and not cut off at 1: 1.45 means 45 percent into the second loop.
    float exitTime;
    int framesStaying;  // the transition has not been taken after this many frames
    int framesMoving;   // ... and has after this many
};

TEST(Animator, ExitTimeWaitsForTheFractionOfTheClip) {
    // Transitions are tested before the clip advances, so frame n sees the time of n - 1 frames.
    const ExitCase cases[] = {
        {false, 0.45f, 5, 6},   // within the clip
        {false, 1.0f, 10, 12},  // at the end of a clip that stops there
        {true, 1.45f, 15, 16},  // in the second loop
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE("exit time " + std::to_string(c.exitTime));
        ef::AnimatorControllerBuilder b("Exit");
        b.clip(ef::AnimationClip("Second", 1.0f, c.loop)).state("A", "Second").state("B");
        b.transition("A", "B").exitTime(c.exitTime);
        Rig rig;
        ef::Animator& animator = rig.animate(built(b));
        // For 0.45, frame 5 sees 0.4 and stays, and frame 6 sees 0.5 and moves. For 1.45, frames
        // 15 and 16 see 1.4 and 1.5 in the same way. For 1.0, frame 10 sees 0.9; frame 11 sees ten
        // tenths added up, which need not be exactly 1 in floating point, so that row leaves it
        // open and expects the move by frame 12.
        rig.world.stepFrames(c.framesStaying, kFrame);
        EXPECT_TRUE(animator.isInState("A"));
        rig.world.stepFrames(c.framesMoving - c.framesStaying, kFrame);
        EXPECT_TRUE(animator.isInState("B"));
    }
}

TEST(Animator, ExitTimeAndConditionsMustBothHold) {
    ef::AnimatorControllerBuilder b("Exit");
    b.boolParameter("Done").clip(ef::AnimationClip("Second", 1.0f, false)).state("A", "Second").state("B");
    b.transition("A", "B").exitTime(0.45f).isTrue("Done");
    Rig rig;
    ef::Animator& animator = rig.animate(built(b));
    // The condition holds from the start, so only the exit time keeps the animator in A: the fifth
    // frame sees 0.4, short of 0.45.
    animator.setBool("Done", true);
    rig.world.stepFrames(5, kFrame);
    EXPECT_TRUE(animator.isInState("A"));
    // Now the other half is missing. The next five frames see 0.5 to 0.9, past the exit time, but
    // Done is false.
    animator.setBool("Done", false);
    rig.world.stepFrames(5, kFrame);
    EXPECT_TRUE(animator.isInState("A"));
    // The exit time is a lower bound, not a single moment: it was passed several frames ago, and
    // the transition is still taken as soon as the condition holds.
    animator.setBool("Done", true);
    rig.world.step(kFrame);
    EXPECT_TRUE(animator.isInState("B"));
}

TEST(Animator, AnyStateTransitionComesFirstAndDoesNotRestartItsTarget) {
    // The recording hooks keep a reference to the journal, so it is declared before the rig and
    // outlives the world.
    Journal journal;
    ef::AnimatorControllerBuilder b("Knock");
    // A hook belongs to the state named just before it, so only "Knocked" writes into the journal.
    b.boolParameter("Fall").state("A").state("B").state("Knocked").hook("Recorder");
    b.transition("A", "B").isTrue("Fall");
    b.anyStateTransition("Knocked").isTrue("Fall");
    Rig rig;
    // The name "Recorder" has to be registered before the animator binds its controller; otherwise
    // it is unknown, a warning is logged and nothing is recorded.
    eftest::registerRecorder(rig.world, journal);
    ef::Animator& animator = rig.animate(built(b));
    rig.world.step(kFrame);
    animator.setBool("Fall", true);
    rig.world.stepFrames(4, kFrame);
    EXPECT_TRUE(animator.isInState("Knocked"));
    // Fall stays true for all four frames, so the any-state transition is satisfied in each of
    // them. Had it restarted its own target, further "exit Knocked" and "enter Knocked" entries
    // would follow.
    EXPECT_EQ(journal, (Journal{"enter Knocked"}));
}

// ---------------------------------------------------------------- state hooks

TEST(Animator, StateHooksRunOnEnteringAndLeavingInOrderAroundClipEvents) {
    Journal journal;
    ef::AnimatorControllerBuilder b("Strike");
    b.triggerParameter("Strike");
    b.clip(ef::AnimationClip("Idle", 1.0f, true));
    // The length is deliberately no multiple of the frame, so the end falls inside one. The event
    // at 0 is due in the very frame that enters the state.
    b.clip(ef::AnimationClip("Swing", 0.35f, false).event(0.0f, "Mark"));
    b.state("Idle", "Idle").hook("Recorder").state("Strike", "Swing").hook("Recorder");
    b.transition("Idle", "Strike").triggered("Strike");
    b.transition("Strike", "Idle").exitTime(1.0f);
    Rig rig;
    eftest::registerRecorder(rig.world, journal);
    auto& receiver = rig.model.addComponent<EventReceiver>();
    // Receiver and hooks share one journal, which makes the order between events and hook calls
    // visible.
    receiver.journal = &journal;
    ef::Animator& animator = rig.animate(built(b));

    EXPECT_TRUE(journal.empty()) << "the default state is entered on the first update, not on enable";
    rig.world.step(kFrame);
    EXPECT_EQ(journal, (Journal{"enter Idle"}));

    animator.setTrigger("Strike");
    rig.world.step(kFrame);
    // All of this happens in one frame: the old state is left, the new one entered, and only then
    // does the clip fire its event at 0. The hook reads the state name when it is called, so "exit
    // Idle" also shows that the animator is still in Idle at that point.
    EXPECT_EQ(journal, (Journal{"enter Idle", "exit Idle", "enter Strike", "receiver:mark"}));

    // 0.35 s of clip: it ends in the fourth frame of the state; the fifth leaves it.
    rig.world.stepFrames(4, kFrame);
    EXPECT_EQ(journal, (Journal{"enter Idle", "exit Idle", "enter Strike", "receiver:mark", "exit Strike",
                                "enter Idle"}));
    auto* hook = animator.findStateHook<eftest::RecordingHook>("Strike");
    ASSERT_NE(hook, nullptr);
    // Five frames touch the state, from the one that enters it to the one that leaves it, but only
    // four updates are counted: the hook is not updated in both of those outer frames.
    EXPECT_EQ(hook->updates["Strike"], 4);
    EXPECT_NE(animator.findStateHook<eftest::RecordingHook>("Idle"), hook) << "one hook instance per state";
}

TEST(Animator, EachAnimatorHasItsOwnHooksAndAnUnknownHookTypeIsWarnedAbout) {
    Journal journal;
    ef::AnimatorControllerBuilder b("Shared");
    b.state("A").hook("Recorder").hook("NoSuchHook");
    // Both animators get the same controller object, so whatever belongs to one animator, such as
    // its hooks, must not be stored in it.
    const auto controller = built(b);
    Rig rig;
    eftest::registerRecorder(rig.world, journal);
    // Capturing starts before the animators exist, because the warning comes when they bind and
    // not when they first update.
    ef::LogCapture log;
    ef::Animator& first = rig.animate(controller);
    ef::Animator& second = rig.animate(controller, &rig.arm);
    EXPECT_NE(first.findStateHook<eftest::RecordingHook>(), second.findStateHook<eftest::RecordingHook>());
    EXPECT_EQ(log.count("NoSuchHook"), 2);  // once per animator that binds
    rig.world.step(kFrame);
    // Each animator enters A through its own hook, and both hooks write to one journal. The
    // unknown hook next to "Recorder" does not stop it from running.
    EXPECT_EQ(journal, (Journal{"enter A", "enter A"}));
}

// ---------------------------------------------------------------- clip events and poses

TEST(Animator, ClipEventsFireOnceAtTheirTimeAndOnEveryLoop) {
    ef::AnimatorControllerBuilder b("Loop");
    // 0.25 lies between two frame ends, 0.2 and 0.3, so small rounding errors in the summed time
    // cannot move the event into another frame.
    b.clip(ef::AnimationClip("Walk", 1.0f, true).event(0.0f, "Mark").event(0.25f, "Hit", 7));
    b.state("Walk", "Walk");
    Rig rig;
    auto& receiver = rig.model.addComponent<EventReceiver>();
    rig.animate(built(b));

    rig.world.stepFrames(2, kFrame);  // clip time 0.2
    EXPECT_EQ(receiver.marks, 1);
    EXPECT_TRUE(receiver.hits.empty());
    rig.world.step(kFrame);  // 0.3: passes 0.25
    EXPECT_EQ(receiver.hits, (std::vector<int>{7}));
    rig.world.stepFrames(22, kFrame);  // 2.5 s: two more loops
    // After 25 frames the clip has started at 0, 1 and 2 s and has passed 0.25, 1.25 and 2.25 s.
    EXPECT_EQ(receiver.marks, 3);
    EXPECT_EQ(receiver.hits, (std::vector<int>{7, 7, 7}));
}

TEST(Animator, OneLongUpdateFiresTheEventsOfEveryLoopItPasses) {
    ef::AnimatorControllerBuilder b("Loop");
    b.clip(ef::AnimationClip("Walk", 1.0f, true)
               .event(0.0f, "Mark")
               .event(0.25f, "Hit", 1)
               .event(1.0f, "Hit", 2));
    b.state("Walk", "Walk");
    Rig rig;
    auto& receiver = rig.model.addComponent<EventReceiver>();
    ef::Animator& animator = rig.animate(built(b));
    // Called directly rather than through a world step, to cover two full loops and part of a
    // third in one update.
    animator.advance(2.6f);
    EXPECT_EQ(receiver.marks, 3);  // at 0, 1 and 2
    // In order of time these are 0.25, 1.0, 1.25, 2.0 and 2.25 s. An event at the very end of a
    // loop fires in addition to the one at the start of the next: neither replaces the other.
    EXPECT_EQ(receiver.hits, (std::vector<int>{1, 2, 1, 2, 1}));
    // The normalized time keeps counting whole loops instead of wrapping to 0.6, which is what
    // lets an exit time above 1 work.
    EXPECT_NEAR(animator.normalizedTime(), 2.6f, 1e-4f);
}

TEST(Animator, EventAtTheEndOfAClipThatStopsFiresOnce) {
    ef::AnimatorControllerBuilder b("Once");
    b.clip(ef::AnimationClip("Swing", 0.3f, false).event(0.3f, "Mark"));
    b.state("Swing", "Swing");
    Rig rig;
    auto& receiver = rig.model.addComponent<EventReceiver>();
    ef::Animator& animator = rig.animate(built(b));
    // The clip lasts about three frames; in the remaining ones its time rests on the event, which
    // must not fire again.
    rig.world.stepFrames(10, kFrame);
    EXPECT_EQ(receiver.marks, 1);
    // A clip that does not loop stops at 1, however long the state lasts.
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 1.0f);
}

TEST(Animator, EventsGoToTheAnimatorsEntityOrElseToItsRoot) {
    ef::AnimatorControllerBuilder b("Root");
    b.clip(ef::AnimationClip("Tick", 0.5f, true)
               .event(0.05f, "Hit", 3)
               .event(0.3f, "Missing")
               .event(0.4f, "Hit", std::string("three")));  // an argument Hit cannot take
    b.state("Tick", "Tick");
    Rig rig;
    // The model has no receiver yet, so the event goes past it to the root of its hierarchy.
    auto& onRoot = rig.player.addComponent<EventReceiver>();
    ef::LogCapture log;
    rig.animate(built(b));
    rig.world.step(kFrame);
    EXPECT_EQ(onRoot.hits, (std::vector<int>{3}));

    // Added after the first event has already gone to the root. The taker is therefore looked up
    // anew and not fixed when the animator binds.
    auto& onModel = rig.model.addComponent<EventReceiver>();
    rig.world.stepFrames(10, kFrame);  // to 1.1 s: two more passes over each event
    // From 0.1 to 1.1 s the event at 0.05 comes round at 0.55 and 1.05. The one with the text
    // argument is due at 0.4 and 0.9, but Hit takes an int, so it adds nothing here.
    EXPECT_EQ(onModel.hits, (std::vector<int>{3, 3}));
    EXPECT_EQ(onRoot.hits, (std::vector<int>{3})) << "the root is asked only when the entity has no taker";
    EXPECT_EQ(log.count("Missing"), 1) << "an event nobody takes is warned about once, not every pass";
    EXPECT_EQ(log.count("cannot take"), 1);
}

TEST(Animator, PosesChildrenByPathFromTheCurrentClip) {
    ef::AnimationClip lift("Lift", 1.0f, false);
    lift.positionKey("Arm/Hand", 0.0f, {0, 0, 0}).positionKey("Arm/Hand", 1.0f, {0, 2, 0});
    lift.rotationKey("Arm", 0.0f, ef::Vec3(0, 0, 0)).rotationKey("Arm", 1.0f, ef::Vec3(0, 90, 0));
    // Paths start at the animator's own entity, so the empty path is the model itself.
    lift.scaleKey("", 0.0f, {1, 1, 1}).scaleKey("", 1.0f, {3, 3, 3});
    // No such child exists. The track is skipped with a warning, and the other tracks must still
    // be applied.
    lift.positionKey("Arm/Nope", 0.0f, {5, 5, 5});
    ef::AnimatorControllerBuilder b("Pose");
    b.clip(std::move(lift)).state("Lift", "Lift");
    Rig rig;
    ef::LogCapture log;
    rig.animate(built(b));
    rig.world.stepFrames(5, kFrame);  // clip time 0.5
    // Halfway through the clip each track is halfway between its keys: 0 to 2 gives 1, 0 to 90
    // degrees gives 45, and a scale of 1 to 3 gives 2.
    EXPECT_NEAR(rig.hand.transform().localPosition().y, 1.0f, 1e-4f);
    EXPECT_NEAR(ef::eulerFromRotation(rig.arm.transform().localRotation()).y, 45.0f, 1e-2f);
    EXPECT_NEAR(rig.model.transform().localScale().x, 2.0f, 1e-4f);
    // The parent of the animator lies outside every path and keeps its position.
    EXPECT_EQ(rig.player.transform().localPosition(), ef::Vec3(0.0f));
    // Five frames were posed, but the missing path is reported only once.
    EXPECT_EQ(log.count("Arm/Nope"), 1);
    rig.world.stepFrames(10, kFrame);  // past the end: the last frame holds
    EXPECT_NEAR(rig.hand.transform().localPosition().y, 2.0f, 1e-5f);
}

// ---------------------------------------------------------------- enabled flag and parameters

TEST(Animator, DisabledAnimatorDoesNothingAndCarriesOnWhenEnabledAgain) {
    ef::AnimatorControllerBuilder b("Pause");
    b.boolParameter("Go");
    b.clip(ef::AnimationClip("Move", 1.0f, true)
               .positionKey("Arm", 0, {0, 0, 0})
               .positionKey("Arm", 1, {1, 0, 0})
               .event(0.55f, "Mark"));
    b.state("A", "Move").state("B");
    b.transition("A", "B").isTrue("Go");
    Rig rig;
    auto& receiver = rig.model.addComponent<EventReceiver>();
    ef::Animator& animator = rig.animate(built(b));
    ef::AnimationSystem& system = rig.world.module<ef::AnimationSystem>();
    // Stops at 0.5 s, just short of the event at 0.55. One more update of the clip would fire it,
    // so the receiver reveals any update that happens while the animator is disabled.
    rig.world.stepFrames(5, kFrame);
    const float time = animator.normalizedTime();
    const ef::Vec3 pose = rig.arm.transform().localPosition();

    animator.setEnabled(false);
    EXPECT_EQ(system.animatorCount(), 0u);
    // The parameter is accepted while the animator is disabled, and its effect waits until updates
    // resume.
    animator.setBool("Go", true);
    rig.world.stepFrames(5, kFrame);
    EXPECT_TRUE(animator.isInState("A"));
    // Compared exactly, not within a tolerance: without an update, nothing may write the time or
    // the pose.
    EXPECT_EQ(animator.normalizedTime(), time);
    EXPECT_EQ(rig.arm.transform().localPosition(), pose);
    EXPECT_EQ(receiver.marks, 0);

    animator.setEnabled(true);
    EXPECT_EQ(system.animatorCount(), 1u);
    rig.world.step(kFrame);
    // State and parameters survive being disabled, so the first frame afterwards finds Go set and
    // leaves A.
    EXPECT_TRUE(animator.isInState("B"));

    rig.model.setActive(false);  // an inactive entity takes its animator out too
    EXPECT_EQ(system.animatorCount(), 0u);
}

TEST(Animator, ParametersKeepValuesBeforeTheFirstUpdateAndUnknownNamesAreWarnedOnce) {
    ef::AnimatorControllerBuilder b("Params");
    b.floatParameter("Speed", 0.5f).boolParameter("MovingStop", true).intParameter("Kind", 4).state("A");
    Rig rig;
    ef::Animator& animator = rig.animate(built(b));
    // No frame has run yet. The default state can already be read, although its hooks are not
    // called before the first update.
    EXPECT_EQ(animator.currentStateName(), "A");
    EXPECT_FLOAT_EQ(animator.getFloat("Speed"), 0.5f);
    EXPECT_TRUE(animator.getBool("MovingStop"));
    EXPECT_EQ(animator.getInt("Kind"), 4);
    animator.setFloat("Speed", 2.0f);
    EXPECT_FLOAT_EQ(animator.getFloat("Speed"), 2.0f);

    ef::LogCapture log;
    animator.setFloat("Sped", 1.0f);
    animator.setFloat("Sped", 1.0f);
    // A call of the wrong type is refused, and the float keeps its 2.0, as the last check shows.
    animator.setBool("Speed", true);  // the name exists, as a float
    // "Speed" does not contain "Sped", so the warning about the wrong type is not counted here.
    EXPECT_EQ(log.count("Sped"), 1);
    EXPECT_EQ(log.count("is a float, not a bool"), 1);
    // Reading an unknown name gives 0. The two attempts to set it did not create a parameter.
    EXPECT_FLOAT_EQ(animator.getFloat("Sped"), 0.0f);
    EXPECT_FLOAT_EQ(animator.getFloat("Speed"), 2.0f);
}

TEST(Animator, AnotherControllerRebindsToItsDefaults) {
    ef::AnimatorControllerBuilder first("First");
    first.floatParameter("Speed").state("A");
    ef::AnimatorControllerBuilder second("Second");
    second.floatParameter("Speed", 3.0f).state("X").state("Y").defaultState("Y");
    Rig rig;
    ef::Animator& animator = rig.animate(built(first));
    animator.setFloat("Speed", 1.0f);
    rig.world.step(kFrame);
    // A plain assignment to a member, made after the animator has already run with the first
    // controller.
    animator.controller = built(second);
    // The new controller counts at once, before another frame. Y is its named default, not its
    // first state.
    EXPECT_EQ(animator.currentStateName(), "Y");
    // Both controllers have a "Speed", but the 1.0 set under the first is not carried over; the
    // second's default of 3.0 applies.
    EXPECT_FLOAT_EQ(animator.getFloat("Speed"), 3.0f);
    rig.world.step(kFrame);
    EXPECT_TRUE(animator.isInState("Y"));
}

}  // namespace
