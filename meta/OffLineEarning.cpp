// The offline clock: its single instance, and the time away stored at pause and quit and measured at
// enable and resume.

#include "meta/OffLineEarning.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "platform/app/LocalTime.h"
#include "platform/core/World.h"
#include "platform/store/PrefStore.h"
#include "state/MatchState.h"
#include "state/PrefKeys.h"

namespace {

constexpr std::int64_t kSecondsPerMinute = 60;

// Whole minutes in `seconds`, dropping the fraction towards zero and held to the int range.
int wholeMinutes(std::int64_t seconds) {
    const std::int64_t minutes = seconds / kSecondsPerMinute;  // C++ division truncates towards zero
    // The limits are tested while the value is still 64 bits wide, because narrowing it first
    // could change its size or sign. Ordinary values pass through: 119 seconds give 1 minute, -59
    // give 0 and -60 give -1.
    if (minutes > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (minutes < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(minutes);
}

}  // namespace

void OffLineEarning::describe(ef::TypeBuilder<OffLineEarning>& t) {
    t.name("OffLineEarning");
    t.field("minutes", &OffLineEarning::minutes);
}

ef::PrefStore& OffLineEarning::prefs() const {
    return world().module<ef::PrefStore>();
}

OffLineEarning* OffLineEarning::Instance(const ef::World& world) {
    return MatchState::instanceIn<OffLineEarning>(world);
}

// The lookup must come before setInstance. A copy returns without registering, so the running
// clock and its minutes stay in place.
void OffLineEarning::onCreate() {
    const OffLineEarning* live = Instance(world());
    if (live && live != this) {
        world().destroy(entity());
        return;
    }
    world().keepAcrossLoads(entity());
    MatchState::of(world()).setInstance(*this);
}

void OffLineEarning::onDestroy() {
    MatchState::of(world()).clearInstance(*this);
}

// A copy made by a later scene load must not measure, hence the test against the live clock.
void OffLineEarning::onEnable() {
    if (isLiveClock()) Load();
}

void OffLineEarning::onApplicationPause(bool paused) {
    if (!isLiveClock()) return;
    if (paused) {
        Save();
    } else {
        Load();
    }
}

// The two counters are zeroed before Save because Save ends by saving the store, which then covers
// them together with the time.
void OffLineEarning::onQuit() {
    if (!isLiveClock()) return;
    ef::PrefStore& store = prefs();
    store.setInt(prefkeys::RoundNumberAtQuit, 0);
    store.setInt(prefkeys::GameCoin, 0);
    Save();
}

void OffLineEarning::Save() {
    ef::PrefStore& store = prefs();
    store.setString(prefkeys::OffLineStartTime, ef::local_clock::now().text());
    store.save();
}

// Replaces minutes instead of adding to them. A stored time of 10:00:00 read at 10:02:30 gives 150
// seconds, so 2 minutes.
void OffLineEarning::Load() {
    const ef::PrefStore& store = prefs();
    if (!store.hasKey(prefkeys::OffLineStartTime)) {
        minutes = 0;
        return;
    }
    const std::optional<ef::LocalDateTime> since =
        ef::LocalDateTime::parse(store.getString(prefkeys::OffLineStartTime));
    if (!since) {
        minutes = 0;
        return;
    }
    // The result is not capped at the menu's 60 minutes and may be negative; MainMenu::SetPowers
    // limits its own copy and offers nothing for zero or less.
    minutes = wholeMinutes(ef::secondsBetween(*since, ef::local_clock::now()));
}
