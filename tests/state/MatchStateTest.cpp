// The match of a world: who hears its events, and whose record it hands out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "state/MatchState.h"

namespace {

// A bare component whose only use is its lifetime: listeners and records are registered together
// with an owner and stop counting once that owner is gone.
class Owner : public ef::ComponentOf<Owner> {
public:
    static void describe(ef::TypeBuilder<Owner>& t) { t.name("Owner"); }
};

// Notes its name at each knock-out. Several listeners share one vector by reference, so its
// contents give the order of the calls; the vector must outlive them.
struct Hearing : MatchListener {
    Hearing(std::vector<std::string>& heard, std::string name) : heard(heard), name(std::move(name)) {}
    void onKnockOut() override { heard.push_back(name); }
    std::vector<std::string>& heard;
    std::string name;
};

// The tests need a record's identity and its fever meter but no player, hence the null.
struct Record final : MatchRecord {
    ef::Component* playerComponent() const override { return nullptr; }
};

Owner& owner(ef::World& world, const char* name) {
    return world.createEntity(name).addComponent<Owner>();
}

// Removes the middle one of three, so both a wrong removal and a changed order would show.
TEST(MatchState, RemovingAListenerLeavesTheOthersHearingInTheirOrder) {
    ef::World world;
    MatchState& match = MatchState::of(world);
    std::vector<std::string> heard;
    Hearing a(heard, "a"), b(heard, "b"), c(heard, "c");
    Owner& carrier = owner(world, "carrier");
    match.addListener(carrier, a);
    match.addListener(carrier, b);
    match.addListener(carrier, c);
    match.removeListener(b);
    match.knockOut();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "c"}));
}

TEST(MatchState, AListenerWhoseOwnerIsGoneHearsNothing) {
    ef::World world;
    MatchState& match = MatchState::of(world);
    std::vector<std::string> heard;
    Hearing stays(heard, "stays"), goes(heard, "goes");
    match.addListener(owner(world, "kept"), stays);
    match.addListener(owner(world, "doomed"), goes);
    // Only the owner is destroyed; the listener object itself lives on, so its silence comes from
    // the lost owner. The step between destroying and knocking out means that a knock-out within
    // the same frame is not covered.
    world.destroy(*world.findByName("doomed"));
    world.step();
    match.knockOut();
    EXPECT_EQ(heard, (std::vector<std::string>{"stays"}));
}

TEST(MatchState, OnlyTheRecordsOwnerClearsItAndItGoesWithItsOwner) {
    ef::World world;
    MatchState& match = MatchState::of(world);
    Record record;
    Owner& manager = owner(world, "manager");
    Owner& stranger = owner(world, "stranger");
    match.setRecord(manager, record);
    match.clearRecord(stranger);
    EXPECT_EQ(MatchState::recordIn(world), &record) << "a stranger cannot clear it";
    match.clearRecord(manager);
    EXPECT_EQ(MatchState::recordIn(world), nullptr);

    match.setRecord(manager, record);
    world.destroy(manager.entity());
    world.step();
    EXPECT_EQ(MatchState::recordIn(world), nullptr) << "the record goes with its owner";
}

// Both the count and the fill start above zero, so a reset that forgets either one is noticed.
TEST(MatchRecord, EmptyingTheFeverMeterResetsItsCountAndItsFill) {
    ef::World world;
    Record record;
    ef::Image& meter = world.createEntity("meter").addComponent<ef::Image>();
    record.FevarBar = meter;
    meter.setFillAmount(1.0f);
    record.NumberOfEnemey = 7;
    ASSERT_TRUE(record.feverMeterFull());
    record.emptyFeverMeter();
    EXPECT_EQ(record.NumberOfEnemey, 0);
    EXPECT_EQ(meter.fillAmount(), 0.0f);
    EXPECT_FALSE(record.feverMeterFull());
}

}  // namespace
