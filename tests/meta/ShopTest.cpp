// The menu's shop: the price curve, the start-up repaint, purchases, the offline offer and its collection,
// and the play button.

#include <gtest/gtest.h>

#include <limits>

#include "platform/app/Application.h"
#include "tests/meta/MenuFixture.h"

namespace {

using eftest::MenuFixture;
// Drives the menu through its own buttons and labels and compares what they show with the
// preference store. A test first writes coins, levels or clock minutes, then calls start, which
// paints the labels and enables the affordable buttons, and then presses a button or calls the
// menu directly. The values go in before start because the first painting reads them. Prices come
// from a static function of the level and are checked without a menu.
constexpr int kIntMax = std::numeric_limits<int>::max();

TEST(UpgradePrice, TableThenSinglePrecisionCurve) {
    const struct {
        int level;
        int price;
    } cases[] = {
        {0, 10},
        {1, 32},
        {2, 66},
        {3, 134},
        {4, 230},
        {5, 384},
        {6, 574},
        {7, 848},
        {8, 1170},
        {9, 1600},
        {10, 1755},
        {11, 2054},
        {12, 2403},
        {13, 2812},
        // The single-precision curve gives exactly 940644.5 here: halves go to even.
        {50, 940644},
        // The last level whose price fits an int, and the first that would not: it is held at the limit.
        {99, 2072914176},
        {100, kIntMax},
        {kIntMax, kIntMax},
        // A negative level (a damaged store) is priced as the first one.
        {-1, 10},
        {std::numeric_limits<int>::min(), 10},
    };
    for (const auto& c : cases) EXPECT_EQ(MainMenu::GetMoney(c.level), c.price) << "level " << c.level;
}

TEST(UpgradePrice, CurveRisesWithEveryLevel) {
    // Starts with level 9 against 10, where the last small price meets the curve, and ends with 98
    // against 99. From level 100 on, prices share the int limit, so a strict rise no longer holds.
    for (int level = 10; level < 100; ++level)
        EXPECT_LT(MainMenu::GetMoney(level - 1), MainMenu::GetMoney(level)) << level;
}

TEST(MenuStartUp, FreshStoreShowsNothingToBuyOrCollect) {
    MenuFixture f;
    // Set to something other than 60 first, so that the 60 read afterwards can only come from the
    // menu's start.
    ef::application::setTargetFrameRate(30);
    f.start();
    EXPECT_EQ(ef::application::targetFrameRate(), 60);
    EXPECT_NE(HapticFeedback::of(f.world).vibrator, nullptr) << "haptics switched on";
    EXPECT_EQ(f.coins->text, "0");
    EXPECT_EQ(f.scaleLevel->text, "Lvl 0");
    EXPECT_EQ(f.powerLevel->text, "Lvl 0");
    EXPECT_EQ(f.scalePrice->text, "$10");
    EXPECT_EQ(f.powerPrice->text, "$10");
    EXPECT_EQ(f.offlineOffer->text, "$ 0");
    EXPECT_FALSE(f.buyScale->interactable);
    EXPECT_FALSE(f.buyPower->interactable);
    EXPECT_FALSE(f.collect->interactable);
    // Pressing a disabled button returns false, which the other tests use to know that a press
    // really took effect.
    EXPECT_FALSE(f.buyScale->press());
}

TEST(Purchase, BalanceMustExceedThePrice) {
    // With a price of 10, a balance of 10 is refused and 11 is accepted: the comparison is strict,
    // so a purchase leaves at least one coin.
    for (const int balance : {10, 11}) {
        SCOPED_TRACE(balance);
        MenuFixture f;
        f.prefs.setInt(prefkeys::TotalCoins, balance);
        f.start();
        EXPECT_EQ(f.buyScale->interactable, balance > 10);
        EXPECT_EQ(f.buyPower->interactable, balance > 10);
    }
}

TEST(Purchase, EachUpgradePaysItsPriceAndRaisesItsLevel) {
    struct Case {
        const char* name;
        bool scale;  // which button is pressed
    };
    for (const Case c : {Case{"scale", true}, Case{"power", false}}) {
        SCOPED_TRACE(c.name);
        MenuFixture f;
        f.prefs.setInt(prefkeys::TotalCoins, 11);
        f.start();
        // 11 - 10 leaves 1 coin. The bought upgrade moves to level 1 at $32 while the other stays
        // at level 0.
        ASSERT_TRUE((c.scale ? f.buyScale : f.buyPower)->press());
        EXPECT_EQ(f.prefs.getInt(prefkeys::TotalCoins), 1);
        EXPECT_EQ(f.coins->text, "1");
        EXPECT_EQ(f.prefs.getInt(prefkeys::ScaleLevel), c.scale ? 1 : 0);
        EXPECT_EQ(f.prefs.getInt(prefkeys::PowerLevel), c.scale ? 0 : 1);
        EXPECT_EQ((c.scale ? f.scaleLevel : f.powerLevel)->text, "Lvl 1");
        EXPECT_EQ((c.scale ? f.powerLevel : f.scaleLevel)->text, "Lvl 0");
        EXPECT_EQ((c.scale ? f.scalePrice : f.powerPrice)->text, "$32");
        // One coin covers neither the new price of 32 nor the other upgrade's 10, so one purchase
        // has to refresh both buttons.
        EXPECT_FALSE(f.buyScale->interactable);
        EXPECT_FALSE(f.buyPower->interactable);
        EXPECT_TRUE(f.prefs.hasUnsavedChanges()) << "a purchase does not force a save";
    }
}

TEST(Purchase, FromTheTableOntoTheCurve) {
    MenuFixture f;
    f.prefs.setInt(prefkeys::TotalCoins, 5000);
    f.prefs.setInt(prefkeys::ScaleLevel, 9);
    f.start();
    EXPECT_EQ(f.scalePrice->text, "$1600");
    ASSERT_TRUE(f.buyScale->press());
    // 5000 - 1600 = 3400, charged at the price of level 9; the label then shows the price of level
    // 10.
    EXPECT_EQ(f.coins->text, "3400");
    EXPECT_EQ(f.scaleLevel->text, "Lvl 10");
    EXPECT_EQ(f.scalePrice->text, "$1755");
}

TEST(Purchase, LevelsPastTheIntRangeAreNeverAffordable) {
    MenuFixture f;
    f.prefs.setInt(prefkeys::TotalCoins, kIntMax);
    f.prefs.setInt(prefkeys::PowerLevel, 100);
    f.start();
    EXPECT_EQ(f.powerPrice->text, "$2147483647");
    // The held price equals the largest possible balance, and a balance must exceed the price, so
    // the button stays disabled. The scale upgrade at level 0 still costs 10.
    EXPECT_FALSE(f.buyPower->interactable);
    EXPECT_TRUE(f.buyScale->interactable);
}

TEST(OfflineOffer, MinutesAwayCappedAtAnHourTimesTheRate) {
    struct Case {
        int minutes;
        int rate;  // "P_OffLineEarning"; 0 leaves it absent (default 1)
        const char* offer;
        int credited;
    };
    // The offer is min(minutes, 60) * rate, and never below zero. The cap applies to the minutes,
    // not to the coins: 75 minutes at rate 1 gives 60, while 30 minutes at rate 3 gives 90.
    const Case cases[] = {
        {75, 0, "$ 60", 60}, {60, 0, "$ 60", 60}, {30, 0, "$ 30", 30}, {1, 0, "$ 1", 1},
        {30, 3, "$ 90", 90}, {0, 0, "$ 0", 0},    {-2, 0, "$ 0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minutes << " minutes, rate " << c.rate);
        MenuFixture f;
        f.prefs.setInt(prefkeys::TotalCoins, 5);
        if (c.rate) f.prefs.setInt(prefkeys::P_OffLineEarning, c.rate);
        f.clock->minutes = c.minutes;
        f.start();
        EXPECT_EQ(f.offlineOffer->text, c.offer);
        EXPECT_EQ(f.collect->interactable, c.credited > 0);
        f.menu->CheckOffLineEarning();  // directly: a disabled button would not call it
        EXPECT_EQ(f.prefs.getInt(prefkeys::TotalCoins), 5 + c.credited);
        EXPECT_EQ(f.coins->text, std::to_string(5 + c.credited));
        // The clock is checked only after a payment; a case that credits nothing says nothing
        // about its minutes.
        if (c.credited > 0) {
            EXPECT_EQ(f.clock->minutes, 0);
        }
    }
}

TEST(OfflineOffer, CollectingSavesAndPaysOnce) {
    MenuFixture f;
    f.clock->minutes = 75;
    f.start();
    ASSERT_TRUE(f.collect->press());
    // Unlike a purchase, collecting writes the store to disk at once, so the coins and the file
    // agree right after the press.
    EXPECT_FALSE(f.prefs.hasUnsavedChanges());
    EXPECT_EQ(f.savedInt(prefkeys::TotalCoins), 60) << "on disk at once";
    EXPECT_EQ(f.offlineOffer->text, "$ 0");
    EXPECT_FALSE(f.collect->interactable);
    EXPECT_EQ(f.clock->minutes, 0);

    // Called directly, because the disabled button would block a second press. With the offer at 0
    // the balance stays at 60.
    f.menu->CheckOffLineEarning();
    EXPECT_EQ(f.prefs.getInt(prefkeys::TotalCoins), 60);
}

TEST(OfflineOffer, PaysWhatIsOnDisplayEvenIfTheClockMeasuredAgain) {
    MenuFixture f;
    f.prefs.setInt(prefkeys::TotalCoins, 100);
    f.clock->minutes = 10;
    f.start();
    f.clock->minutes = 45;  // a resume measured again; the menu has not repainted
    // Something else raised the stored balance: the credit goes onto the stored value.
    f.prefs.setInt(prefkeys::TotalCoins, 200);
    ASSERT_TRUE(f.collect->press());
    // The 10 on display is added to the stored 200. Paying the clock's new measure would give 245,
    // and adding to the balance read at start would give 110.
    EXPECT_EQ(f.prefs.getInt(prefkeys::TotalCoins), 210);
    EXPECT_EQ(f.clock->minutes, 0);
}

TEST(OfflineOffer, NoClockOffersNothing) {
    MenuFixture f;
    f.world.destroy(f.clock->entity());
    // The step lets the destruction finish, so that Instance finds no clock when the menu paints.
    f.world.step();
    ASSERT_FALSE(OffLineEarning::Instance(f.world));
    f.menu->SetPowers();
    EXPECT_EQ(f.offlineOffer->text, "$ 0");
    EXPECT_FALSE(f.collect->interactable);
}

TEST(PlayButton, LoadsTheLevelSceneInTheBackground) {
    MenuFixture f;
    bool built = false;
    f.world.scenes().add("1", [&built](ef::World& w) {
        w.createEntity("LevelRoot");
        built = true;
        return true;
    });
    f.start();
    ASSERT_TRUE(f.play->press());
    EXPECT_TRUE(f.world.isLoadingScene());
    EXPECT_EQ(f.world.activeSceneName(), "");
    // The limit of ten steps turns a load that never finishes into a failed assertion instead of
    // an endless loop.
    for (int i = 0; i < 10 && !built; ++i) f.world.step();
    ASSERT_TRUE(built);
    EXPECT_EQ(f.world.activeSceneName(), "1");
    EXPECT_EQ(f.world.findByName("Menu"), nullptr);
    EXPECT_EQ(OffLineEarning::Instance(f.world), f.clock) << "the clock survives the load";
}

}  // namespace
