// The shipped scenes with the shipped cue table: each of the game's moments raises its cue, bursts are
// held to their limit, and the music ducks under the result window.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "match/GameManager.h"
#include "match/GamePlay.h"
#include "match/KnockOut.h"
#include "match/OutCollider.h"
#include "meta/MainMenu.h"
#include "meta/OffLineEarning.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Contact.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "player/Bullet.h"
#include "player/Player.h"
#include "services/SoundCues.h"
#include "state/PrefKeys.h"
#include "tests/support/FailureText.h"
#include "tests/support/ShippedScenes.h"

namespace {

// Runs the shipped scenes with the real cue table loaded and reads back which cues the audio
// service played. A test sets the progress it needs in the preferences, calls start, drives the
// game through its own methods or by stepping the world, then counts names in the recorded list.
// Preferences are set before start, because the scene is loaded and its first frame run there. The
// recording is not cleared between steps, so a test that expects new cues compares with an earlier
// count or reads from a known index.
class GameCues : public eftest::ShippedScenesTest {
protected:
    // A failed load is reported with EXPECT because the ASSERT macros return from the function,
    // which a constructor cannot do. Recording starts before any scene is loaded, so cues of the
    // first frame are in the list too.
    GameCues() {
        EXPECT_EQ(eftest::failureOf(audio.load(eftest::kShippedData / "audio")), "");
        audio.recordPlayedCues(true);
    }

    // Loads the scene and runs its first frame (the level flow spawns its first wave).
    void start(const std::string& scene) {
        ASSERT_TRUE(world.loadSceneNow(scene));
        world.step();
    }
    // Counts over the whole recording. Plays refused by a cue's limit are not in it, which the
    // burst test relies on.
    long count(const std::string& cue) const {
        return std::count_if(audio.played().begin(), audio.played().end(),
                             [&](const ef::AudioService::PlayedCue& p) { return p.name == cue; });
    }
    std::vector<std::string> cuesSince(std::size_t first) const {
        std::vector<std::string> names;
        for (std::size_t i = first; i < audio.played().size(); ++i) names.push_back(audio.played()[i].name);
        return names;
    }
    // The cue must be in the loaded table, as its index is used here without a check.
    int limitOf(const char* cue) const {
        return audio.table().cues[static_cast<std::size_t>(audio.table().indexOf(cue))].limit.plays;
    }
    Player& player() { return *GameManager::Instance(world)->playerScript; }
    // Searches root by root and returns the first match, or null when no root has one, so callers
    // assert on the result.
    template <class T>
    T* firstActive() {
        for (const auto& root : world.roots()) {
            if (T* found = root->getComponentInChildren<T>()) return found;
        }
        return nullptr;
    }

    ef::AudioService& audio = world.module<ef::AudioService>();
    ef::PrefStore& prefs = world.module<ef::PrefStore>();
};

TEST_F(GameCues, AWaveKnockedOutInOneFrameCriesAHandfulThenTheZoneClears) {
    prefs.setInt(prefkeys::EnvironmentNumber, eftest::kFirstFullWaveLevel);
    start("1");
    // A copy, so the loop below does not depend on what a knock-out does to the level's own list.
    const std::vector<ef::Ref<ef::Entity>> wave = GamePlay::Instance(world)->listEnemy;
    // The wave must exceed the limit, or the equality below would not show that anything was held
    // back.
    ASSERT_GT(static_cast<int>(wave.size()), limitOf(cues::kKnockOut));
    for (const ef::Ref<ef::Entity>& enemy : wave) knockOutEnemy(*enemy, knockout::kAtOutCollider);
    EXPECT_EQ(count(cues::kKnockOut), limitOf(cues::kKnockOut)) << wave.size() << " knock-outs in one frame";
    EXPECT_EQ(count(cues::kZoneCleared), 1);
    EXPECT_EQ(count(cues::kFeverReady), 1) << "the meter filled once";
    // If 12 fell with a limit of 4, 4 would play and at least 8 be refused; other cues may add to
    // the refusals, hence no equality.
    EXPECT_GE(audio.counts().limited, static_cast<int>(wave.size()) - limitOf(cues::kKnockOut));
}

// (A player standing still strikes by itself: the strike clip's event calls WeaponSize.)
TEST_F(GameCues, AStrikeSwingsAndAFullMeterStrikesWithFever) {
    start("1");
    const long strikes = count(cues::kStrike);
    player().WeaponSize();
    EXPECT_EQ(count(cues::kStrike), strikes + 1);
    world.stepSeconds(0.6f);
    // Both counts are taken again after the wait, since the player may have struck by itself
    // meanwhile.
    const long feverBefore = count(cues::kFeverStrike);
    const long strikesBefore = count(cues::kStrike);
    GameManager::Instance(world)->FevarBar->setFillAmount(1.0f);
    player().WeaponSize();
    EXPECT_EQ(count(cues::kFeverStrike), feverBefore + 1);
    EXPECT_EQ(count(cues::kStrike), strikesBefore) << "a fever strike has its own sound";
}

TEST_F(GameCues, EveryMissileLaunchedIsHeard) {
    prefs.setInt(prefkeys::ToolNumber, 2);
    start("1");
    player().BulletShoot();
    world.stepSeconds(1.0f);
    std::vector<Bullet*> flying;
    // The same vector is passed for each root, so it gathers the bullets of the whole scene.
    for (const auto& root : world.roots()) root->getComponentsInChildren<Bullet>(flying);
    const long missiles = std::count_if(flying.begin(), flying.end(), [](const Bullet* b) {
        return b->_typeweapon == Bullet::TypeofWeapon::Missle;
    });
    // Without this, no missiles and no cues would also count as a match.
    EXPECT_GE(missiles, 1);
    EXPECT_EQ(count(cues::kMissile), missiles);
}

TEST_F(GameCues, AGunEnemyFiresAtThePlayerInRange) {
    prefs.setInt(prefkeys::LevelNumber, 7);  // odd levels from the seventh on bring gun enemies
    start("1");
    const auto& wave = GamePlay::Instance(world)->listEnemy;
    const auto gunner = std::find_if(wave.begin(), wave.end(), [](const ef::Ref<ef::Entity>& e) {
        return e->getComponent<Enemy>()->isEnemyWithGun;
    });
    ASSERT_NE(gunner, wave.end());
    // Silence before the player is moved ties the later shot to the player coming into range.
    EXPECT_EQ(count(cues::kEnemyShot), 0);
    player().transform().setPosition((*gunner)->transform().position() + ef::Vec3(1.0f, 0.0f, 0.0f));
    world.stepFrames(3);
    EXPECT_GE(count(cues::kEnemyShot), 1);
}

TEST_F(GameCues, SevenKnockOutsInOneWindowEarnTheComboSound) {
    prefs.setInt(prefkeys::EnvironmentNumber, eftest::kFirstFullWaveLevel);
    start("1");
    OutCollider* edge = firstActive<OutCollider>();
    ASSERT_NE(edge, nullptr);
    const std::vector<ef::Ref<ef::Entity>> wave = GamePlay::Instance(world)->listEnemy;
    ASSERT_GE(wave.size(), 7u);
    // One knock-out per frame, through the collider's contact handler, unlike the burst test that
    // fells the wave in a single frame. The contact carries only the enemy that touched the edge.
    for (std::size_t i = 0; i < 7; ++i) {
        ef::Contact contact;
        contact.other = wave[i].get();
        edge->onContactBegin(contact);
        world.step();
    }
    EXPECT_EQ(count(cues::kCombo), 0) << "the praise waits for the window to close";
    world.stepSeconds(1.0f);
    EXPECT_EQ(count(cues::kCombo), 1);
}

TEST_F(GameCues, AWonLevelSoundsItsFanfareAndTheMusicDucksUnderTheResult) {
    start("1");
    EXPECT_EQ(audio.music(), "music_level");
    GamePlay::Instance(world)->LevelCompleted();
    EXPECT_EQ(count(cues::kWin), 1);
    // The ducking belongs to the result window and not to the win itself, so the music is still at
    // full level here.
    EXPECT_FALSE(audio.musicDucked());
    world.stepSeconds(2.1f);  // the celebration, then the result window
    ASSERT_TRUE(GamePlay::Instance(world)->Panels.at(1)->activeInHierarchy());
    EXPECT_TRUE(audio.musicDucked());
    EXPECT_EQ(count(cues::kUnlock), 0) << "environment 0 rewards nothing";
    GamePlay::Instance(world)->NextLevel();
    world.stepFrames(2);
    EXPECT_FALSE(audio.musicDucked()) << "the next level plays at full level";
    EXPECT_EQ(audio.music(), "music_level");
}

TEST_F(GameCues, ARewardEnvironmentShowsItsUnlockWithItsSound) {
    prefs.setInt(prefkeys::LevelNumber, 2);
    // The counterpart of the test above, where environment 0 plays no unlock cue.
    prefs.setInt(prefkeys::EnvironmentNumber, 2);  // unlocks the next skin
    start("1");
    GamePlay::Instance(world)->LevelCompleted();
    world.stepSeconds(2.1f);
    EXPECT_EQ(count(cues::kUnlock), 1);
}

TEST_F(GameCues, TheShopSoundsItsButtonsPurchasesAndTheCollection) {
    prefs.setInt(prefkeys::TotalCoins, 10000);
    start("0");
    EXPECT_EQ(audio.music(), "music_menu");
    MainMenu* menu = firstActive<MainMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->Btn_ScaleLevel->press());
    // The exact list also shows that loading the menu played no cue, and that the button sounds
    // before the purchase.
    EXPECT_EQ(cuesSince(0), (std::vector<std::string>{cues::kButton, cues::kPurchase}));

    ASSERT_TRUE(OffLineEarning::Instance(world));
    OffLineEarning::Instance(world)->minutes = 5;
    menu->SetPowers();
    world.stepSeconds(0.2f);
    ASSERT_TRUE(menu->Btn_OfflineEarnnig->press());
    // Entries 0 and 1 came from the upgrade, so this press owns entries 2 and 3.
    EXPECT_EQ(cuesSince(2), (std::vector<std::string>{cues::kButton, cues::kCollect}));
    world.stepSeconds(0.2f);
    EXPECT_FALSE(menu->Btn_OfflineEarnnig->press()) << "nothing left to collect: the button is off";
    // Two cues from each of the two accepted presses make 4; the refused press adds not even the
    // button's sound.
    EXPECT_EQ(audio.played().size(), 4u) << "and silent";
}

}  // namespace
