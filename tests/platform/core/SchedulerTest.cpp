// Timed routines and delayed calls: when they run, and what ends them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"

namespace {

// Records when its routines and delayed calls run, so that the tests can step a world and compare.
// Delayed calls are made by name and reach the methods registered in describe, whereas routines
// are coroutines handed to startRoutine. Both advance only as the world is stepped, apart from a
// routine's first stretch, which runs as soon as it is started. The tests also cover what ends
// each kind of work: disabling a component stops its routines but not its delayed calls.
class Timed : public ef::ComponentOf<Timed> {
public:
    static void describe(ef::TypeBuilder<Timed>& t) {
        t.name("Timed");
        t.operation("Tick", &Timed::Tick);
        t.operation("Other", &Timed::Other);
        t.operation("CancelTicks", &Timed::CancelTicks);
    }

    std::vector<double> marks;  // world times at which something ran
    int ticks = 0;
    int others = 0;

    void Tick() {
        ++ticks;
        marks.push_back(world().clock().time());
    }
    void Other() { ++others; }
    void CancelTicks() { cancelInvoke("Tick"); }

    ef::Routine waitThenMark(float seconds) {
        marks.push_back(world().clock().time());
        co_await ef::WaitSeconds{seconds};
        marks.push_back(world().clock().time());
    }
    ef::Routine everyFrame(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The frame number is stored as a double so that it can share marks with the times.
            marks.push_back(static_cast<double>(world().clock().frameCount()));
            co_await ef::WaitFrame{};
        }
    }
    ef::Routine deactivateOwnEntity() {
        co_await ef::WaitFrame{};
        entity().setActive(false);  // ends this very routine
        marks.push_back(-1.0);      // still runs: the routine is only discarded once it suspends
        co_await ef::WaitFrame{};
        marks.push_back(-2.0);  // never reached
    }
};

struct SchedulerTest : ::testing::Test {
    ef::World world;
    // Must stay below world: members are initialised in order of declaration, and this one is
    // created from it.
    Timed& timed = world.createEntity("timed").addComponent<Timed>();
};

TEST_F(SchedulerTest, RoutineRunsAtOnceToItsFirstWaitAndResumesWhenDue) {
    world.step();
    timed.startRoutine(timed.waitThenMark(0.5f));
    ASSERT_EQ(timed.marks.size(), 1u);
    const double start = timed.marks[0];
    world.stepFrames(29);  // 0.483 s
    EXPECT_EQ(timed.marks.size(), 1u);
    world.stepFrames(1);  // 0.5 s
    ASSERT_EQ(timed.marks.size(), 2u);
    EXPECT_NEAR(timed.marks[1] - start, 0.5, 1e-6);
}

TEST_F(SchedulerTest, WaitFrameResumesOncePerFrame) {
    world.step();
    timed.startRoutine(timed.everyFrame(3));
    world.stepFrames(5);
    // The earlier step makes the frame count 1, and the routine marks that at once. It then marks
    // 2 and 3 and ends, so the remaining frames add nothing.
    EXPECT_EQ(timed.marks, (std::vector<double>{1, 2, 3}));
}

TEST_F(SchedulerTest, RoutinesEndWithDisableDeactivationAndDestruction) {
    struct Case {
        const char* what;
        void (*end)(ef::World&, Timed&);
    };
    // Lambdas without captures convert to the plain function pointer in Case. The last entry loads
    // the scene "empty", which each world below registers.
    const Case cases[] = {
        {"disabled", [](ef::World&, Timed& t) { t.setEnabled(false); }},
        {"deactivated", [](ef::World&, Timed& t) { t.entity().setActive(false); }},
        {"destroyed", [](ef::World& w, Timed& t) { w.destroy(t.entity()); }},
        {"scene ended", [](ef::World& w, Timed&) { w.loadScene("empty"); }},
    };
    for (const Case& c : cases) {
        ef::World w;
        w.scenes().add("empty", [](ef::World&) { return true; });
        auto& t = w.createEntity("t").addComponent<Timed>();
        ef::Ref<Timed> ref = t;
        t.startRoutine(t.waitThenMark(0.1f));
        c.end(w, t);
        // Well past the 0.1 s wait, so a routine that was still alive would have left its second
        // mark.
        w.stepSeconds(0.5f);
        // Destruction and the scene change remove the component itself, so its marks can be read
        // only while the handle still resolves.
        if (ref) {
            EXPECT_EQ(ref->marks.size(), 1u) << c.what;
        }
    }
}

TEST_F(SchedulerTest, RoutineThatDeactivatesItsOwnerEndsSafely) {
    timed.startRoutine(timed.deactivateOwnEntity());
    world.stepFrames(4);
    EXPECT_EQ(timed.marks, (std::vector<double>{-1.0}));
}

TEST_F(SchedulerTest, InactiveComponentCannotStartRoutines) {
    timed.setEnabled(false);
    timed.startRoutine(timed.waitThenMark(0.1f));
    // Calling waitThenMark only creates the coroutine. Its first mark is missing, so a refused
    // routine does not run even up to its first wait.
    EXPECT_TRUE(timed.marks.empty());
}

TEST_F(SchedulerTest, DelayedCallRunsWhenDueAndCanBeTestedAndCancelled) {
    world.step();
    timed.invoke("Tick", 0.5f);
    timed.invoke("Other", 0.5f);
    EXPECT_TRUE(timed.isInvoking("Tick"));
    EXPECT_FALSE(timed.isInvoking("CancelTicks"));
    world.stepSeconds(0.4f);
    EXPECT_EQ(timed.ticks, 0);
    // Total time is now 0.6 s, past the 0.5 s delay.
    world.stepSeconds(0.2f);
    EXPECT_EQ(timed.ticks, 1);
    EXPECT_EQ(timed.others, 1);
    EXPECT_FALSE(timed.isInvoking("Tick"));

    timed.invoke("Tick", 0.2f);
    timed.invoke("Other", 0.2f);
    timed.cancelInvoke("Tick");
    world.stepSeconds(0.5f);
    EXPECT_EQ(timed.ticks, 1);
    EXPECT_EQ(timed.others, 2);

    timed.invoke("Tick", 0.2f);
    timed.invoke("Other", 0.2f);
    // Without a name, every pending call of the component is dropped, so neither counter moves.
    timed.cancelInvoke();
    world.stepSeconds(0.5f);
    EXPECT_EQ(timed.ticks, 1);
    EXPECT_EQ(timed.others, 2);
}

TEST_F(SchedulerTest, CallCancelledByAnEarlierCallOfTheSameFrameDoesNotRun) {
    // Scheduled first for the same delay, so it runs first and removes "Tick" although that call
    // is already due in this frame.
    timed.invoke("CancelTicks", 0.1f);
    timed.invoke("Tick", 0.1f);
    world.stepSeconds(0.3f);
    EXPECT_EQ(timed.ticks, 0);
}

TEST_F(SchedulerTest, DelayedCallsSurviveDisablingButNotDestruction) {
    timed.invoke("Tick", 0.1f);
    timed.setEnabled(false);
    world.stepSeconds(0.2f);
    // The call ran on a disabled component, where a routine would have been ended.
    EXPECT_EQ(timed.ticks, 1);

    ef::World w;
    auto& doomed = w.createEntity("d").addComponent<Timed>();
    doomed.invoke("Tick", 0.1f);
    w.destroy(doomed.entity());
    w.stepSeconds(0.3f);  // nothing runs on the destroyed component (ASan would catch a use after free)
    EXPECT_EQ(w.roots().size(), 0u);
}

// Writes "<entity>.<operation>" into a shared journal for each delayed call it receives.
class Journaled : public ef::ComponentOf<Journaled> {
public:
    static void describe(ef::TypeBuilder<Journaled>& t) {
        t.name("Journaled");
        t.operation("A", &Journaled::A);
        t.operation("B", &Journaled::B);
        t.operation("C", &Journaled::C);
    }
    // Must be set before any call or routine comes due, because note uses it without checking for
    // null.
    std::vector<std::string>* journal = nullptr;
    void A() { note("A"); }
    void B() { note("B"); }
    void C() { note("C"); }
    ef::Routine markAfter(float seconds) {
        co_await ef::WaitSeconds{seconds};
        note("routine");
    }

private:
    void note(const char* what) { journal->push_back(entity().name() + "." + what); }
};

TEST_F(SchedulerTest, WorkDueTogetherRunsEarliestFirstThenInTheOrderItWasScheduled) {
    std::vector<std::string> journal;
    auto& first = world.createEntity("first").addComponent<Journaled>();
    auto& second = world.createEntity("second").addComponent<Journaled>();
    first.journal = second.journal = &journal;
    world.step();
    // Scheduled out of due order; within one frame of 1/60 s, all of the first five are due together.
    second.invoke("A", 0.010f);
    first.invoke("B", 0.005f);
    first.invoke("C", 0.010f);
    second.invoke("B", 0.005f);
    first.invoke("A", 0.001f);
    second.invoke("C", 0.5f);  // much later
    first.startRoutine(first.markAfter(0.005f));
    second.startRoutine(second.markAfter(0.005f));
    // Cancelling by name affects this component alone; the "C" scheduled on second stays pending.
    first.cancelInvoke("C");
    // Ends second's waiting routine but leaves its delayed calls, so "second.routine" never
    // appears while "second.A" and "second.B" do.
    second.stopAllRoutines();
    EXPECT_TRUE(second.isInvoking("C"));
    EXPECT_FALSE(first.isInvoking("C"));
    world.step();
    // One frame lasts about 16.7 ms. The calls run at 1 ms (first.A), 5 ms (first.B, then
    // second.B, as scheduled) and 10 ms (second.A). The routine was due at 5 ms but comes after
    // the 10 ms call, so routines resume once the frame's delayed calls are done.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"first.A", "first.B", "second.B", "second.A", "first.routine"}));
    EXPECT_TRUE(second.isInvoking("C"));
    journal.clear();
    world.stepSeconds(0.6f);
    EXPECT_EQ(journal, (std::vector<std::string>{"second.C"}));
    EXPECT_FALSE(second.isInvoking("C"));
}

TEST_F(SchedulerTest, InvokingAnUnknownOperationIsRefused) {
    timed.invoke("Nope", 0.1f);
    // "Nope" is not registered in describe, so nothing is left pending under that name.
    EXPECT_FALSE(timed.isInvoking("Nope"));
}

}  // namespace
