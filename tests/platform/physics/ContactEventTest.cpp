// Contact and trigger events: which pairs report, both sides, the flag switched at run time, and colliders
// that are disabled or destroyed while touching.

#include <algorithm>

#include "tests/platform/physics/PhysicsFixture.h"

namespace {

using ef::Vec3;
using eftest::Journal;
using eftest::PhysicsTest;

// Recorders write each event they receive into a shared journal as "receiver:event:other", so one
// touching pair with a recorder on both sides gives two lines. The tests compare whole journals,
// which checks the order and the absence of extra events along with the events themselves.
// Journals are cleared between phases so that each comparison covers only what happened since.
class ContactEvents : public PhysicsTest {};

TEST_F(ContactEvents, BeginAndEndReachBothSidesWithThePointAndNormal) {
    auto& ground = floor();
    recorder(ground.entity());
    auto& ball = entityAt("ball", {0, 0.6f, 0});
    sphere(ball);
    auto& rb = body(ball);
    auto& ballEvents = recorder(ball);

    steps(20);
    EXPECT_EQ(journal, (Journal{"floor:contactBegin:ball", "ball:contactBegin:floor"}));
    EXPECT_EQ(ballEvents.lastContact.otherCollider, &ground);
    // This is read from the ball's own event, so a receiver can take the normal as pointing from
    // the other collider towards itself.
    EXPECT_NEAR(ballEvents.lastContact.normal.y, 1.0f, 1e-3f);  // from the floor towards the ball
    EXPECT_NEAR(ballEvents.lastContact.point.y, 0.0f, 0.02f);

    journal.clear();
    // Without gravity the ball stays where it is put, and a single step is enough to notice that
    // the pair has parted.
    rb.setUseGravity(false);
    ball.transform().setPosition({0, 3, 0});
    stepOnce();
    EXPECT_EQ(journal, (Journal{"floor:contactEnd:ball", "ball:contactEnd:floor"}));
}

// A solid pair reports when at least one side is dynamic. A trigger lowers the bar to kinematic,
// so a kinematic body in a static trigger is heard while the same body against a static solid is
// not. Two static colliders stay silent even if one is a trigger.
TEST_F(ContactEvents, OnlyPairsWithAMovingSideReport) {
    enum class Kind { Static, Kinematic, Dynamic };
    struct Case {
        const char* name;
        Kind first;
        bool firstTrigger;
        Kind second;
        bool secondTrigger;
        const char* expectedEvent;  // what each side receives in the first step, or nullptr for nothing
    };
    const Case cases[] = {
        {"static and static", Kind::Static, false, Kind::Static, false, nullptr},
        {"static trigger and static", Kind::Static, true, Kind::Static, false, nullptr},
        {"kinematic and static", Kind::Kinematic, false, Kind::Static, false, nullptr},
        {"kinematic and kinematic", Kind::Kinematic, false, Kind::Kinematic, false, nullptr},
        {"dynamic and static", Kind::Dynamic, false, Kind::Static, false, "contactBegin"},
        {"dynamic and kinematic", Kind::Dynamic, false, Kind::Kinematic, false, "contactBegin"},
        {"dynamic and dynamic", Kind::Dynamic, false, Kind::Dynamic, false, "contactBegin"},
        {"dynamic in a static trigger", Kind::Dynamic, false, Kind::Static, true, "triggerBegin"},
        {"kinematic in a static trigger", Kind::Kinematic, false, Kind::Static, true, "triggerBegin"},
        {"dynamic trigger over a static solid", Kind::Dynamic, true, Kind::Static, false, "triggerBegin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps one pair's contacts out of the next case's journal.
        ef::World w;
        Journal events;
        const auto make = [&](const char* name, Kind kind, bool trigger, Vec3 at) {
            auto& e = w.createEntity(name);
            e.transform().setPosition(at);
            ef::World::ConstructionBatch batch(w);
            e.addComponent<ef::SphereCollider>().setTrigger(trigger);
            if (kind != Kind::Static) {
                auto& rb = e.addComponent<ef::Rigidbody>();
                rb.setKinematic(kind == Kind::Kinematic);
                rb.setUseGravity(false);
            }
            e.addComponent<eftest::EventRecorder>().journal = &events;
        };
        make("a", c.first, c.firstTrigger, {0, 0, 0});
        make("b", c.second, c.secondTrigger, {0.9f, 0, 0});  // overlapping by 0.1 m
        w.step(ef::Clock::kFixedStep);
        if (!c.expectedEvent) {
            EXPECT_TRUE(events.empty());
        } else {
            // The lines are compared unsorted, so the side created first must also be told first.
            EXPECT_EQ(events, (Journal{std::string("a:") + c.expectedEvent + ":b",
                                       std::string("b:") + c.expectedEvent + ":a"}));
        }
    }
}

TEST_F(ContactEvents, LayersSwitchedOffInTheMatrixPassThroughEachOtherSilently) {
    constexpr int kPieces = 11;
    floor();
    auto& lower = entityAt("lower", {0, 0.5f, 0});
    box(lower);
    body(lower);
    auto& upper = entityAt("upper", {0, 2.0f, 0});
    box(upper);
    body(upper);
    auto& zone = entityAt("zone", {5, 1, 0});
    // The zone and the visitor share a centre, so they overlap from the first step and silence can
    // come only from the layer rule.
    box(zone, ef::Vec3(2.0f)).setTrigger(true);
    auto& visitor = entityAt("visitor", {5, 1, 0});
    sphere(visitor, 0.2f);
    body(visitor, 1.0f, false);
    for (ef::Entity* e : {&lower, &upper, &zone, &visitor}) {
        e->setLayer(kPieces);
        recorder(*e);
    }
    // Only the layer's rule with itself is switched off. The floor is on another layer, so it
    // still carries both boxes.
    physics.setLayersCollide(kPieces, kPieces, false);
    EXPECT_FALSE(physics.layersCollide(kPieces, kPieces));
    EXPECT_TRUE(physics.layersCollide(kPieces, ef::kDefaultLayer));
    steps(60);
    // The upper box fell through the lower one onto the floor; the trigger never saw the visitor.
    EXPECT_NEAR(upper.transform().position().y, 0.5f, 0.05f);
    // Both boxes rest at the same height, one inside the other, which is the overlap that the last
    // part of the test relies on.
    EXPECT_NEAR(lower.transform().position().y, 0.5f, 0.05f);
    // Counts what `a` received about `b`, as contact or as trigger, so that neither kind can slip
    // through unnoticed.
    const auto between = [&](const std::string& a, const std::string& b) {
        return std::count(journal.begin(), journal.end(), a + ":" + "contactBegin:" + b) +
               std::count(journal.begin(), journal.end(), a + ":" + "triggerBegin:" + b);
    };
    EXPECT_EQ(between("upper", "lower"), 0);
    EXPECT_EQ(between("zone", "visitor"), 0);
    EXPECT_EQ(between("upper", "floor"), 1);  // other layers still meet them

    // Switched back on: pairs already overlapping are judged again and start.
    journal.clear();
    physics.setLayersCollide(kPieces, kPieces, true);
    // Nothing has to move for these pairs to begin; one step after the rule changes is enough.
    stepOnce();
    EXPECT_EQ(between("zone", "visitor"), 1);
    EXPECT_EQ(between("upper", "lower"), 1);
}

TEST_F(ContactEvents, TriggerVolumeReportsEnterAndLeave) {
    auto& zone = entityAt("zone", {0, 0, 0});
    sphere(zone, 1.0f, true);
    recorder(zone);
    auto& walker = entityAt("walker", {-3, 0, 0});
    sphere(walker, 0.25f);
    body(walker, 1.0f, false).setVelocity({5, 0, 0});
    recorder(walker);
    // The radii add up to 1.25 m, so at 5 m/s from x = -3 the walker enters at x = -1.25 after
    // 0.35 s and leaves at x = 1.25 after 0.85 s. Both events fall within the 1.2 s.
    world.stepSeconds(1.2f, ef::Clock::kFixedStep);  // crosses the zone in about 1 s
    EXPECT_EQ(journal, (Journal{"zone:triggerBegin:walker", "walker:triggerBegin:zone",
                                "zone:triggerEnd:walker", "walker:triggerEnd:zone"}));
    EXPECT_GT(walker.transform().position().x, 1.5f);  // a trigger does not block
}

TEST_F(ContactEvents, SolidSwitchedToTriggerEndsTheContactAndLetsTheBodyThrough) {
    auto& ground = floor();
    recorder(ground.entity());
    auto& ball = entityAt("ball", {0, 0.5f, 0});
    sphere(ball);
    body(ball);
    recorder(ball);
    steps(5);
    // One begin for each side, which shows that the contact exists before the floor is switched.
    ASSERT_EQ(journal.size(), 2u);

    journal.clear();
    ground.setTrigger(true);
    stepOnce();
    // Both ends come before both begins within the same step, so a listener is not in a contact
    // and a trigger with the same collider at once.
    EXPECT_EQ(journal, (Journal{"floor:contactEnd:ball", "ball:contactEnd:floor", "floor:triggerBegin:ball",
                                "ball:triggerBegin:floor"}));
    journal.clear();
    steps(30);
    EXPECT_LT(ball.transform().position().y, 0.0f);  // falls through the former floor
    // Trigger lines may still appear as the ball drops out of the floor; contact lines may not.
    for (const std::string& line : journal) EXPECT_EQ(line.find("contact"), std::string::npos) << line;
}

// Disabling a collider sends no end event to either side, yet enabling it sends a new begin. A
// listener that counts begins against ends would therefore drift.
TEST_F(ContactEvents, DisabledColliderLeavesSilentlyAndReentersWhenEnabled) {
    auto& zone = entityAt("zone", {0, 0, 0});
    auto& volume = sphere(zone, 1.0f, true);
    recorder(zone);
    auto& visitor = entityAt("visitor", {0.5f, 0, 0});
    sphere(visitor, 0.25f);
    body(visitor, 1.0f, false);
    recorder(visitor);
    stepOnce();
    ASSERT_EQ(journal.size(), 2u);

    journal.clear();
    volume.setEnabled(false);
    steps(3);
    EXPECT_TRUE(journal.empty());
    // The visitor reaches in only to x = 0.25, outside this 0.1 m sphere, so the disabled volume
    // is the one thing the query could have found.
    EXPECT_TRUE(physics.overlapSphere({0, 0, 0}, 0.1f).empty());

    volume.setEnabled(true);
    stepOnce();
    // Sorted because the order of the two sides is not part of what is checked once the volume has
    // come back.
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, (Journal{"visitor:triggerBegin:zone", "zone:triggerBegin:visitor"}));
}

// The physics keeps only pairs that someone hears; a listener that arrives (or comes back) while its
// colliders touch something takes those contacts over as they are: it hears them end, never begin.
TEST_F(ContactEvents, AListenerArrivingDuringAContactHearsItEndButNotBegin) {
    enum class Arrival { Added, Reenabled, AddedWhileTheLayerRulesChange };
    for (const Arrival arrival :
         {Arrival::Added, Arrival::Reenabled, Arrival::AddedWhileTheLayerRulesChange}) {
        SCOPED_TRACE(static_cast<int>(arrival));
        ef::World fresh;
        ef::Entity& ground = fresh.createEntity("floor");
        ground.transform().setPosition({0, -0.5f, 0});
        {
            ef::World::ConstructionBatch batch(fresh);
            ground.addComponent<ef::BoxCollider>().setSize({40, 1, 40});
        }
        ef::Entity& ball = fresh.createEntity("ball");
        ball.transform().setPosition({0, 0.6f, 0});
        ef::Rigidbody* rb = nullptr;
        {
            ef::World::ConstructionBatch batch(fresh);
            ball.addComponent<ef::SphereCollider>().setRadius(0.5f);
            rb = &ball.addComponent<ef::Rigidbody>();
            rb->setCanSleep(false);
        }
        Journal heard;
        eftest::EventRecorder* listener = nullptr;
        // Only this case has a listener from the start. In the others nobody hears the pair while
        // the ball lands, as the floor has no recorder either.
        if (arrival == Arrival::Reenabled) {
            listener = &ball.addComponent<eftest::EventRecorder>();
            listener->journal = &heard;
        }
        for (int i = 0; i < 20; ++i) fresh.step(ef::Clock::kFixedStep);  // landed, at rest on the floor
        if (arrival == Arrival::Reenabled) {
            ASSERT_EQ(heard, (Journal{"ball:contactBegin:floor"}));
            heard.clear();
            // The ball stays on the floor while its listener is off, so the contact outlasts the
            // gap.
            listener->setEnabled(false);
            for (int i = 0; i < 3; ++i) fresh.step(ef::Clock::kFixedStep);
            listener->setEnabled(true);
        } else {
            listener = &ball.addComponent<eftest::EventRecorder>();
            listener->journal = &heard;
            // Switching a rule of the ball's layer takes it out of Bullet's world and back at once.
            if (arrival == Arrival::AddedWhileTheLayerRulesChange)
                fresh.module<ef::PhysicsWorld>().setLayersCollide(ball.layer(), 9, false);
        }
        for (int i = 0; i < 5; ++i) fresh.step(ef::Clock::kFixedStep);
        // The message is evaluated only when the check fails, that is when the journal has a first
        // line to show.
        EXPECT_TRUE(heard.empty()) << heard.front();

        rb->setUseGravity(false);
        ball.transform().setPosition({0, 3, 0});
        fresh.step(ef::Clock::kFixedStep);
        // The end arrives although this listener was not told of the contact when it took it over.
        EXPECT_EQ(heard, (Journal{"ball:contactEnd:floor"}));
    }
}

// Destroys its entity's root when something touches it, as a knocked-out enemy does.
class DestroyOnContact : public ef::ComponentOf<DestroyOnContact> {
public:
    static void describe(ef::TypeBuilder<DestroyOnContact>& t) { t.name("DestroyOnContact"); }
    // The request only marks the root; the entities still exist until the frame ends, so later
    // steps of that frame must skip them.
    void onContactBegin(const ef::Contact&) override { world().destroy(entity().root()); }
};

// The body is on the enemy and the collider on its child, while the mark is on the enemy alone.
// Delivery therefore has to look at the ancestors of a receiver, not just at the receiver itself.
TEST_F(ContactEvents, EntityDestroyedInAHandlerGetsNoFurtherEventsEvenWithinTheFrame) {
    auto& ground = floor();
    recorder(ground.entity());
    auto& enemy = entityAt("enemy", {0, 0.45f, 0});
    body(enemy);
    auto& doomed = entityAt("doomed", {0, 0.45f, 0}, &enemy);  // only its root is marked for destruction
    sphere(doomed);
    recorder(doomed);
    doomed.addComponent<DestroyOnContact>();
    auto& zone = entityAt("zone", {0, 0.5f, 0});
    sphere(zone, 2.0f, true);
    recorder(zone);

    // Four steps in one frame; the destruction requested in the first lands at the frame's end. The trigger
    // pair found in the same step as the contact is not delivered either.
    world.step(4 * ef::Clock::kFixedStep);
    // The zone also overlaps the doomed sphere, yet neither side has a trigger line. The begin
    // that set off the destruction still reached both sides.
    EXPECT_EQ(journal, (Journal{"floor:contactBegin:doomed", "doomed:contactBegin:floor"}));
    journal.clear();
    steps(3);
    // Removal by destruction is silent too: the floor hears no contactEnd for an entity that is
    // gone, so it must not wait for one.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(world.findByName("enemy"), nullptr);
}

TEST_F(ContactEvents, ChildColliderEventsGoToTheChildEntity) {
    floor();
    auto& root = entityAt("root", {0, 1, 0});
    body(root);
    recorder(root);
    auto& foot = entityAt("foot", {0, 0.4f, 0}, &root);
    sphere(foot, 0.5f);
    recorder(foot);
    steps(10);
    // The root owns the body and has a recorder, but hears nothing: events go to the entity that
    // holds the collider and are not passed up to the body.
    EXPECT_EQ(journal, (Journal{"foot:contactBegin:floor"}));
}

}  // namespace
