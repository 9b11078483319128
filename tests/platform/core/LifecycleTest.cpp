// Hook order on scene load, activation, spawning, run-time components, destruction and the application
// hooks.

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "tests/support/HookRecorder.h"

using eftest::Journal;
using eftest::only;
using eftest::record;

namespace {

// Scene: A (child B), C inactive (child E), D.
void registerScene(ef::World& world, Journal& journal) {
    // Only the builder is stored here; it runs at each load of "order". It holds the journal by
    // reference, so the journal must still exist at every load and for as long as the recorders
    // made here can write to it.
    world.scenes().add("order", [&journal](ef::World& w) {
        auto& a = w.createEntity("A");
        record(a, journal, "A");
        auto& b = w.createEntity("B", &a);
        record(b, journal, "B");
        auto& c = w.createEntity("C");
        // C is switched off before its recorder is added, so the recorder gets no hook yet. E is
        // never switched off itself; it is held inactive by C alone.
        c.setActive(false);
        record(c, journal, "C");
        auto& e = w.createEntity("E", &c);
        record(e, journal, "E");
        auto& d = w.createEntity("D");
        record(d, journal, "D");
        return true;
    });
}

TEST(Lifecycle, SceneLoadCreatesAndEnablesActiveEntitiesInFileOrderBeforeAnyStart) {
    Journal journal;  // outlives the world, whose teardown still records
    ef::World world;
    registerScene(world, journal);
    ASSERT_TRUE(world.loadSceneNow("order"));
    // Create and enable run as a pair for each entity, a parent before its child and the child
    // before the next root. C and E are absent because they are inactive, and no start appears
    // before the first step.
    EXPECT_EQ(journal, (Journal{"A:create", "A:enable", "B:create", "B:enable", "D:create", "D:enable"}));

    journal.clear();
    world.step(0.02f);  // one fixed step in this frame
    // A frame goes phase by phase over all entities, not entity by entity: every start, then every
    // fixed step, then every update.
    EXPECT_EQ(journal, (Journal{"A:start", "B:start", "D:start", "A:fixed", "B:fixed", "D:fixed", "A:update",
                                "B:update", "D:update"}));
}

TEST(Lifecycle, InactiveEntityIsCreatedOnFirstActivationOnly) {
    Journal journal;  // outlives the world, whose teardown still records
    ef::World world;
    registerScene(world, journal);
    world.loadSceneNow("order");
    // This step uses up the starts of A, B and D, so the start hooks looked for below can only
    // come from C and E.
    world.step();
    ef::Entity* c = world.findByName("C");
    ASSERT_NE(c, nullptr);

    journal.clear();
    // The hooks run inside setActive, before it returns, and reach E through its parent.
    c->setActive(true);
    EXPECT_EQ(journal, (Journal{"C:create", "C:enable", "E:create", "E:enable"}));

    journal.clear();
    c->setActive(false);
    c->setActive(true);
    // Create is not repeated: from the second activation on, only enable runs. The disable hooks
    // also go parent first.
    EXPECT_EQ(journal, (Journal{"C:disable", "E:disable", "C:enable", "E:enable"}));

    journal.clear();
    world.step();
    // Start waited for a frame and runs once, although each component was enabled twice before it.
    // The filter drops the other hooks of the frame, those of A, B and D among them.
    EXPECT_EQ(only(journal, {"start"}), (Journal{"C:start", "E:start"}));
}

TEST(Lifecycle, SpawnedCopyRunsHooksWhenWholeAndStartsNextFrameBeforeItsFirstStep) {
    Journal journal;  // outlives the world, whose teardown still records
    ef::World world;
    // The prefab is a function that builds a new copy under the given parent and returns the
    // copy's root, so each spawn runs it afresh.
    ef::CodePrefab prefab("X", [&journal](ef::World& w, ef::Entity* parent) -> ef::Entity& {
        auto& x = w.createEntity("X", parent);
        record(x, journal, "X");
        auto& y = w.createEntity("Y", &x);
        record(y, journal, "Y");
        return x;
    });
    ef::Entity& copy = world.spawn(prefab, {1, 2, 3}, ef::identityRotation());
    EXPECT_EQ(copy.transform().position(), ef::Vec3(1, 2, 3));
    // Create and enable have already run when spawn returns; start has not.
    EXPECT_EQ(journal, (Journal{"X:create", "X:enable", "Y:create", "Y:enable"}));

    journal.clear();
    world.step(0.02f);
    // Both starts come before the first fixed step, so no fixed hook of the copy runs on a
    // component that has not started.
    EXPECT_EQ(journal, (Journal{"X:start", "Y:start", "X:fixed", "Y:fixed", "X:update", "Y:update"}));
}

TEST(Lifecycle, SpawnUnderParentKeepsTemplateLocalPlacement) {
    ef::World world;
    ef::CodePrefab prefab("P", [](ef::World& w, ef::Entity* parent) -> ef::Entity& {
        auto& p = w.createEntity("P", parent);
        p.transform().setLocalPosition({0, 1, 0});
        return p;
    });
    auto& holder = world.createEntity("holder");
    holder.transform().setPosition({10, 0, 0});
    // This overload takes a parent instead of a pose and leaves the template's local position
    // alone: the holder at (10, 0, 0) plus the local (0, 1, 0) gives (10, 1, 0) in the world.
    ef::Entity& copy = world.spawn(prefab, holder);
    EXPECT_EQ(copy.parent(), &holder);
    EXPECT_EQ(copy.transform().localPosition(), ef::Vec3(0, 1, 0));
    EXPECT_EQ(copy.transform().position(), ef::Vec3(10, 1, 0));
}

TEST(Lifecycle, ComponentAddedAtRunTime) {
    Journal journal;  // outlives the world, whose teardown still records
    ef::World world;
    auto& active = world.createEntity("on");
    record(active, journal, "on");
    auto& inactive = world.createEntity("off");
    inactive.setActive(false);
    record(inactive, journal, "off");
    // On an active entity, create and enable run while the component is being added, with no step
    // needed. "off" was deactivated before its recorder came, so it records nothing.
    EXPECT_EQ(journal, (Journal{"on:create", "on:enable"}));
}

TEST(Lifecycle, DisablingAComponentStopsItsFrameHooks) {
    Journal journal;  // outlives the world, whose teardown still records
    ef::World world;
    auto& e = world.createEntity("e");
    auto& r = record(e, journal, "e");
    // Takes the start hook out of the way, so that the last check can show that enabling again
    // brings no second one.
    world.step();
    r.setEnabled(false);
    // Cleared after the disable hook, so the journal stays empty only if three whole frames call
    // nothing.
    journal.clear();
    world.stepFrames(3, 0.02f);
    EXPECT_TRUE(journal.empty());
    r.setEnabled(true);
    world.step(0.02f);
    EXPECT_EQ(journal, (Journal{"e:enable", "e:fixed", "e:update"}));
}

TEST(Lifecycle, DestructionTakesEffectAtEndOfFrame) {
    Journal journal;  // outlives the world, whose teardown still records
    ef::World world;
    auto& a = world.createEntity("A");
    record(a, journal, "A");
    auto& b = world.createEntity("B", &a);
    auto& recorderB = record(b, journal, "B");
    ef::Ref<ef::Entity> refA = a;
    ef::Ref<ef::Entity> refB = b;
    // Handles to a component are tested as well as handles to entities: the recorder must go
    // missing together with its entity.
    ef::Ref<eftest::HookRecorder> refRecorder = recorderB;
    world.step();

    journal.clear();
    world.destroy(a);
    EXPECT_TRUE(refA);  // still there until the frame ends
    EXPECT_TRUE(a.isDestroying());
    world.step();
    // The whole subtree is disabled before any of it is destroyed, parent first in both passes, so
    // B's disable hook runs before A's destroy hook.
    EXPECT_EQ(only(journal, {"disable", "destroy"}),
              (Journal{"A:disable", "B:disable", "A:destroy", "B:destroy"}));
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refB);
    EXPECT_FALSE(refRecorder);
    EXPECT_EQ(refRecorder.get(), nullptr);
    // Only A was passed to destroy; its child B went with it and was not left behind as a root.
    EXPECT_EQ(world.roots().size(), 0u);
}

TEST(Lifecycle, DelayedDestructionWaitsItsTime) {
    ef::World world;
    auto& e = world.createEntity("e");
    ef::Ref<ef::Entity> ref = e;
    world.destroy(e, 0.5f);
    // The two checks fall on either side of the 0.5 s delay: at 0.45 s the entity is still there,
    // and at 0.45 + 0.1 = 0.55 s it is gone.
    world.stepSeconds(0.45f);
    EXPECT_TRUE(ref);
    world.stepSeconds(0.1f);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, HandlesToDestroyedObjectsStayMissingWhenSlotsAreReused) {
    ef::World world;
    ef::Ref<ef::Entity> old = world.createEntity("old");
    world.destroy(*old);
    // Destruction waits for the end of a frame, so without this step the old entity would still
    // exist and its slot could not be free.
    world.step();
    auto& fresh = world.createEntity("fresh");  // may take the freed slot
    // The old handle must not resolve to the new entity, even if both have used the same slot.
    EXPECT_FALSE(old);
    EXPECT_EQ(ef::Ref<ef::Entity>(fresh)->name(), "fresh");
}

TEST(Lifecycle, HandlesOutliveTheirWorld) {
    ef::Ref<ef::Entity> ref;
    {
        // The inner scope ends the world before the handle is asked again, so the handle must be
        // able to answer without it.
        ef::World world;
        ref = world.createEntity("e");
        EXPECT_TRUE(ref);
    }
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, PauseResumeAndQuitReachLiveComponents) {
    Journal journal;  // outlives the world, whose teardown still records
    ef::World world;
    auto& e = world.createEntity("e");
    record(e, journal, "e");
    auto& off = world.createEntity("off");
    record(off, journal, "off");
    // "off" was active when recorded, so it has had create and enable; being inactive now is what
    // keeps the three application hooks from it.
    off.setActive(false);
    journal.clear();
    world.setApplicationPaused(true);
    world.setApplicationPaused(true);  // no change, no hook
    world.setApplicationPaused(false);
    world.quit();
    // A second quit calls no hook, just as a repeated pause does not.
    world.quit();
    EXPECT_EQ(journal, (Journal{"e:pause", "e:resume", "e:quit"}));
}

TEST(Lifecycle, APauseHeldByTheGameOrTheSystemStopsSimulatedTimeButNotLoads) {
    Journal journal;  // both journals outlive the world, whose teardown still records
    Journal after;
    ef::World world;
    auto& e = world.createEntity("e");
    eftest::HookRecorder& recorder = record(e, journal, "e");
    world.step();
    // A call due in 0.05 s is left waiting, so that the paused frames below would record it if
    // simulated time ran on.
    recorder.invoke("Ping", 0.05f);
    journal.clear();

    // Either stops the simulation; only the application's own pause reaches the components' hooks.
    world.setPausedByGame(true);
    EXPECT_TRUE(world.simulationPaused());
    EXPECT_FALSE(world.applicationPaused());
    EXPECT_TRUE(journal.empty());
    world.setApplicationPaused(true);
    // The two pauses are held separately: releasing the game's leaves the application's in force,
    // and the simulation stays stopped.
    world.setPausedByGame(false);
    EXPECT_TRUE(world.simulationPaused());
    const double time = world.clock().time();
    const std::uint64_t frames = world.clock().frameCount();
    const std::uint64_t steps = world.clock().fixedStepCount();
    world.stepFrames(10);
    world.stepSeconds(1.0f);  // one frame, not forever
    // Compared exactly, with no tolerance, because a paused clock must not move at all.
    EXPECT_EQ(world.clock().time(), time);
    EXPECT_EQ(world.clock().frameCount(), frames);
    EXPECT_EQ(world.clock().fixedStepCount(), steps);
    EXPECT_EQ(journal, (Journal{"e:pause"})) << "no update, physics step or due call while paused";

    // A scene load still happens at the end of a paused frame.
    world.scenes().add("next", [](ef::World& w) {
        w.createEntity("loaded");
        return true;
    });
    // Unlike loadSceneNow, this only asks for the load, which takes place at the end of the next
    // frame.
    world.loadScene("next");
    world.step();
    EXPECT_EQ(world.activeSceneName(), "next");
    EXPECT_NE(world.findByName("loaded"), nullptr);
    // The load removes the old scene's entity while the pause still holds, so "e" gets disable and
    // destroy but never a resume.
    EXPECT_EQ(journal, (Journal{"e:pause", "e:disable", "e:destroy"}));

    // Added during the pause, "f" still gets create and enable at once. Its resume comes when the
    // pause is lifted, and its start only in the first running frame. The separate journal keeps
    // these hooks apart from those of "e".
    record(world.createEntity("f"), after, "f");
    world.setApplicationPaused(false);
    world.step();
    EXPECT_GT(world.clock().time(), time);
    EXPECT_EQ(only(after, {"create", "enable", "resume", "start", "update"}),
              (Journal{"f:create", "f:enable", "f:resume", "f:start", "f:update"}));
}

TEST(Lifecycle, ReparentingKeepsOrDropsTheWorldPose) {
    ef::World world;
    auto& parent = world.createEntity("parent");
    parent.transform().setPosition({5, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    auto& child = world.createEntity("child");
    child.transform().setPosition({1, 2, 3});

    // Keeping the world pose means working out a new local one. The parent is turned as well as
    // moved, so subtracting its position would not be enough, and the rotation's rounding is why
    // the check has a tolerance.
    child.setParent(&parent, true);
    EXPECT_NEAR(glm::distance(child.transform().position(), ef::Vec3(1, 2, 3)), 0.0f, 1e-5f);
    // Here the local pose is kept and becomes the world pose. It is the offset (1, 2, 3) - (5, 0,
    // 0) = (-4, 2, 3) after a quarter turn about y, so the child jumps away from (1, 2, 3).
    child.setParent(nullptr, false);
    EXPECT_NE(child.transform().position(), ef::Vec3(1, 2, 3));
    EXPECT_EQ(parent.childCount(), 0);
}

TEST(Lifecycle, ReparentingUnderAnInactiveParentDisables) {
    Journal journal;  // outlives the world, whose teardown still records
    ef::World world;
    auto& parent = world.createEntity("parent");
    parent.setActive(false);
    auto& child = world.createEntity("child");
    record(child, journal, "child");
    journal.clear();
    child.setParent(&parent);
    EXPECT_FALSE(child.activeInHierarchy());
    // The hook runs within setParent, and it is disable alone: the component is switched off, not
    // destroyed.
    EXPECT_EQ(journal, (Journal{"child:disable"}));
}

}  // namespace
