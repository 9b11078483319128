// The level end: percentages, the failed and completed sequences, the unlock rewards and level advances.

#include <array>
#include <climits>
#include <map>
#include <vector>

#include "match/LevelScore.h"
#include "platform/render/Camera.h"
#include "player/CameraScript.h"
#include "player/Player.h"
#include "state/PrefKeys.h"
#include "tests/match/MatchFixture.h"

namespace {

using matchtest::MatchTest;

// Drives GamePlay past the end of a level and checks what it leaves behind in the windows, the
// preference store, the analytics events and the scene loader. The set-up adds a player, a camera
// and ten environments with end poses to the base world. Tests then set the counters, call a
// finish or button method and step the world, because the reward and result windows open two
// seconds after a completed level. Tests that go on to a next level mostly build a separate world
// per step, since an advance leaves a scene load pending.
class LevelEnd : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        ef::Entity& body = world.createEntity("Player");
        body.setTag("MainPlayer");
        body.setActive(false);  // the controller's own set-up is not under test here
        body.addComponent<ef::Rigidbody>();
        playerScript = &body.addComponent<Player>();
        play->player = &body;
        play->playerScript = playerScript;

        ef::Entity& cameraObject = world.createEntity("Camera");
        cameraObject.setTag(ef::Camera::kMainCameraTag);
        play->_cam = &cameraObject.addComponent<ef::Camera>();
        cameraObject.addComponent<CameraScript>().setEnabled(false);

        // Each end pose carries its index in x, so a position tells which entry was used:
        // environment 7 gives the player (7, 1, 50) and the camera (7, 8, 40). The lists stop at
        // index 9, while some tests finish environments up to 44.
        for (int e = 0; e < 10; ++e) {
            play->Environments.emplace_back(&world.createEntity("Environment" + std::to_string(e)));
            play->ConfeetinEffect.emplace_back(&world.createEntity("Confetti" + std::to_string(e)));
            play->ConfeetinEffect.back()->setActive(false);
            ef::Entity& pose = world.createEntity("PlayerLast" + std::to_string(e));
            pose.transform().setPosition({static_cast<float>(e), 1, 50});
            play->PlayerLastPosition.emplace_back(&pose);
            ef::Entity& camPose = world.createEntity("CameraLast" + std::to_string(e));
            camPose.transform().setPosition({static_cast<float>(e), 8, 40});
            play->PlayerLastCampositon.emplace_back(&camPose);
        }
        play->UnlockedPlayer = &world.createEntity("UnlockedPlayer");
        play->UnlockedPlayer->setActive(false);
        play->UnlockedTool = &world.createEntity("UnlockedTool");
        play->UnlockedTool->setActive(false);
    }

    // A wave of `spawned` enemies of which `standing` are still alive.
    void wave(int spawned, int standing) {
        // The standing enemies are what lowers the score: with 10 spawned and 3 standing, the
        // level end counts 7 of 10.
        for (int i = 0; i < standing; ++i) enemy();
        play->ZoneTotalPlayer = spawned;
        play->ZoneDeadPlayer = spawned;  // the live wave counts as knocked out in advance
    }

    // Gives the first finish event or null. The pointer refers into the event list, so it must not
    // be used after the list is cleared, and a test that finishes several levels has to clear the
    // list in between to see the newest report.
    const ef::AnalyticsEvent* finishReport() const {
        for (const auto& event : analytics.events) {
            if (event.name == "level_finish") return &event;
        }
        return nullptr;
    }

    // A missing parameter yields a marker string, so the comparison in the test fails with a
    // readable value.
    static ef::AnalyticsValue parameter(const ef::AnalyticsEvent& event, const std::string& key) {
        for (const auto& [name, value] : event.parameters) {
            if (name == key) return value;
        }
        return std::string("(none)");
    }

    std::map<std::string, int> savedProgress() {
        std::map<std::string, int> keys;
        for (const char* key : {prefkeys::LevelNumber, prefkeys::EnvironmentNumber, prefkeys::TotalCoins,
                                prefkeys::MaterialNumber, prefkeys::ToolNumber, prefkeys::NXTLVL,
                                prefkeys::Claimit, prefkeys::Rated}) {
            // An absent key is recorded as -999, so a key that gets created shows up as a
            // difference even if it is created with 0.
            keys[key] = store().hasKey(key) ? store().getInt(key, 0) : -999;
        }
        return keys;
    }

    Player* playerScript = nullptr;
};

TEST_F(LevelEnd, FailingShowsTheWholePercentReportsALossAndSavesNothing) {
    play->LevelNumber = 4;
    wave(10, 3);
    // Taken before the failure and compared again three seconds after it, which is longer than the
    // two-second delay of a completed level, so a late write would be noticed too.
    const auto before = savedProgress();
    play->LevelFailed();
    EXPECT_FLOAT_EQ(play->percentage(), 70.0f);
    EXPECT_EQ(play->Txt_Perentage->text, "70%");
    EXPECT_TRUE(play->listEnemy.empty());
    EXPECT_EQ(manager->gameState, GameManager::GameState::end);
    EXPECT_FALSE(panelActive(0));
    EXPECT_TRUE(panelActive(2));
    const ef::AnalyticsEvent* report = finishReport();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(parameter(*report, "result"), ef::AnalyticsValue(std::string("lose")));
    EXPECT_EQ(parameter(*report, "progress"), ef::AnalyticsValue(70));
    EXPECT_EQ(parameter(*report, "level"), ef::AnalyticsValue(4));
    world.stepSeconds(3.0f);
    EXPECT_EQ(savedProgress(), before);
}

TEST_F(LevelEnd, CompletingScoresTheShareOfSpawnedEnemiesKnockedOut) {
    struct Case {
        int spawned, standing;
        float per, rating;
        const char* text;
    };
    // The percentage is cut to a whole number before the rating is derived from it: 1 of 3 is
    // 33.33, shown as 33%, and the rating is 3 * 0.33 = 0.99 and not 1. With nothing spawned there
    // is no division to make and the score is full.
    const Case cases[] = {
        {10, 0, 100.0f, 3.0f, "100%"},
        {3, 2, 33.0f, 0.99f, "33%"},
        {10, 3, 70.0f, 2.1f, "70%"},
        {0, 0, 100.0f, 3.0f, "100%"},  // nothing spawned: nothing left undone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::to_string(c.spawned));
        // finishReport() returns the first match, so the report of the previous case has to go.
        analytics.events.clear();
        wave(c.spawned, c.standing);
        play->LevelCompleted();
        EXPECT_FLOAT_EQ(play->percentage(), c.per);
        EXPECT_FLOAT_EQ(play->ratingEarned(), c.rating);
        EXPECT_EQ(play->Txt_Perentage->text, c.text);
        ASSERT_NE(finishReport(), nullptr);
        EXPECT_EQ(parameter(*finishReport(), "result"), ef::AnalyticsValue(std::string("win")));
        EXPECT_EQ(parameter(*finishReport(), "progress"), ef::AnalyticsValue(static_cast<int>(c.per)));
        // Lets the delayed window of this case open before the next case starts in the same world.
        world.stepSeconds(2.1f);
    }
}

TEST_F(LevelEnd, CompletingStagesTheCelebration) {
    play->EnvironmentNumber = 7;
    wave(4, 0);
    play->LevelCompleted();
    EXPECT_EQ(manager->gameState, GameManager::GameState::end);
    // The neighbour at index 6 is checked as well, so switching on the whole list would fail.
    EXPECT_TRUE(play->ConfeetinEffect[7]->activeSelf());
    EXPECT_FALSE(play->ConfeetinEffect[6]->activeSelf());
    EXPECT_FALSE(play->_cam->entity().getComponent<CameraScript>()->enabled());
    EXPECT_EQ(play->_cam->transform().position(), ef::Vec3(7, 8, 40));
    EXPECT_EQ(play->player->transform().position(), ef::Vec3(7, 1, 50));
    EXPECT_EQ(play->player->getComponent<ef::Rigidbody>()->constraints(),
              ef::RigidbodyConstraints::FreezeAll);

    // Environment 7 carries no reward: the result window opens two seconds after the finish.
    world.stepSeconds(1.9f);
    EXPECT_FALSE(panelActive(1));
    // 1.9 + 0.15 = 2.05 seconds in total, so the two checks lie on either side of the two-second
    // mark.
    world.stepSeconds(0.15f);
    EXPECT_TRUE(panelActive(1));
}

TEST_F(LevelEnd, UnlockRewards) {
    struct Case {
        const char* name;
        int environment;
        int skins;            // player skin materials
        int materialNumber;   // in memory, as read at level start
        int nxtlvl, claimit;  // stored before
        int panel;            // shown after two seconds
        int claimitAfter;
        int materialAfter;  // in memory
    };
    // A reward raises MaterialNumber once and marks that in Claimit. In the first case 0 becomes
    // 1, which is below the 2 skins, so the skin window (3) opens. In the second 1 becomes 2,
    // there is no such skin, and the result window (1) opens although the counter stays raised. In
    // the third Claimit is already 1, so the number stays 1 and its skin is shown again. In the
    // fourth NXTLVL is 1, which blocks the reward altogether.
    const Case cases[] = {
        {"first skin of environment 2", 2, 2, 0, 0, 0, 3, 1, 1},
        {"every skin unlocked", 5, 2, 1, 0, 0, 1, 1, 2},
        {"counter already raised: the last skin again", 8, 2, 1, 0, 1, 3, 1, 1},
        {"already claimed before advancing", 11, 3, 0, 1, 0, 1, 0, 0},
        {"no reward in environment 9", 9, 3, 0, 0, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one world, so the windows, the camera and the scenery that a reward
        // switches over are put back first.
        for (int j = 0; j < 6; ++j) play->Panels[static_cast<std::size_t>(j)]->setActive(j == 0);
        play->UnlockedPlayer->setActive(false);
        // The last cases reach environment 11, which has no entry in the ten-element list.
        if (c.environment < static_cast<int>(play->Environments.size())) {
            play->Environments[static_cast<std::size_t>(c.environment)]->setActive(true);
        }
        play->player->setActive(false);
        play->_cam->setEnabled(true);
        // The entries all share one material, as only their number matters here.
        playerScript->_mats.assign(static_cast<std::size_t>(c.skins), std::make_shared<ef::Material>());
        play->EnvironmentNumber = c.environment;
        play->MaterialNumber = c.materialNumber;
        // The skin number exists both in memory and in the store, so both are set to the same
        // start value.
        store().setInt(prefkeys::NXTLVL, c.nxtlvl);
        store().setInt(prefkeys::Claimit, c.claimit);
        store().setInt(prefkeys::MaterialNumber, c.materialNumber);

        play->LevelCompleted();
        world.stepSeconds(2.05f);
        for (int j = 0; j < 6; ++j) EXPECT_EQ(panelActive(j), j == c.panel) << "panel " << j;
        EXPECT_EQ(store().getInt(prefkeys::Claimit, 0), c.claimitAfter);
        EXPECT_EQ(play->MaterialNumber, c.materialAfter);
        // The rest concerns the skin window; the other cases have nothing to claim.
        if (c.panel != 3) continue;

        EXPECT_TRUE(play->UnlockedPlayer->activeSelf());
        EXPECT_FALSE(play->_cam->enabled());
        EXPECT_FALSE(play->Environments[static_cast<std::size_t>(c.environment)]->activeSelf());
        // Claiming settles the reward: the raised number is in the store, Claimit returns to 0 and
        // NXTLVL becomes 1. That is the state of the fourth case, so finishing the level again
        // before advancing gives no second skin.
        play->ClaimButton();
        EXPECT_EQ(store().getInt(prefkeys::NXTLVL, 0), 1);
        EXPECT_EQ(store().getInt(prefkeys::MaterialNumber, 0), c.materialAfter);
        EXPECT_EQ(store().getInt(prefkeys::Claimit, 0), 0);
        EXPECT_TRUE(panelActive(1));
        EXPECT_FALSE(panelActive(3));
    }
}

TEST_F(LevelEnd, OfAllFortyFiveEnvironmentsTwoFiveEightElevenAndFourteenGiveASkinThreeAndSixATool) {
    std::vector<int> skins, tools;
    for (int e = 0; e < 45; ++e) {
        SCOPED_TRACE("environment " + std::to_string(e));
        for (int j = 0; j < 6; ++j) play->Panels[static_cast<std::size_t>(j)]->setActive(j == 0);
        play->UnlockedPlayer->setActive(false);
        play->UnlockedTool->setActive(false);
        play->player->setActive(false);
        play->_cam->setEnabled(true);
        // MaterialNumber restarts at 0 on each pass, so a reward raises it to 1, well inside the
        // ten skins, and a missing skin cannot hide a reward.
        playerScript->_mats.assign(10, std::make_shared<ef::Material>());  // skins enough for every reward
        play->EnvironmentNumber = e;
        play->MaterialNumber = 0;
        store().setInt(prefkeys::NXTLVL, 0);
        store().setInt(prefkeys::Claimit, 0);

        play->LevelCompleted();
        world.stepSeconds(2.05f);
        // The window that is open after the delay tells the kind of reward; without one it must be
        // the result window.
        if (panelActive(3)) {
            skins.push_back(e);
        } else if (panelActive(5)) {
            tools.push_back(e);
        } else {
            EXPECT_TRUE(panelActive(1)) << "straight to the result window";
        }
    }
    // The step of three ends at 14: environments 17, 20 and so on give no skin.
    EXPECT_EQ(skins, (std::vector<int>{2, 5, 8, 11, 14}));
    EXPECT_EQ(tools, (std::vector<int>{3, 6}));
}

TEST_F(LevelEnd, AToolRewardIsStoredBeforeAnyButtonIsPressed) {
    store().setInt(prefkeys::ToolNumber, 0);
    play->EnvironmentNumber = 3;
    play->LevelCompleted();
    world.stepSeconds(2.05f);
    EXPECT_EQ(store().getInt(prefkeys::ToolNumber, 0), 1);
    EXPECT_TRUE(panelActive(5));
    EXPECT_TRUE(play->UnlockedTool->activeSelf());
    EXPECT_FALSE(play->_cam->enabled());
    // The button only has to swap the windows. The number was raised from 0 to 1 when the reward
    // appeared, and a second raise here would skip a tool.
    play->ClaimTool();
    EXPECT_TRUE(panelActive(1));
    EXPECT_FALSE(panelActive(5));
    EXPECT_EQ(store().getInt(prefkeys::ToolNumber, 0), 1);
}

// Level advances reload the scene; these tests stop before the reload would run.
TEST_F(LevelEnd, NextLevelSavesTheAdvanceAndEveryTenthAsksForARating) {
    struct Case {
        int rated;  // -1: absent
        int ratedAfter;
        bool prompt;
    };
    // An absent counter is read as 1 and so becomes 2. The prompt appears when the new value is a
    // multiple of ten, as in 9 to 10 and 19 to 20. A stored 0 is left at 0 and does not prompt.
    const Case cases[] = {{-1, 2, false}, {8, 9, false}, {9, 10, true}, {19, 20, true}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rated);
        ef::World fresh;  // a reload pending in one case must not leak into the next
        auto& flow = fresh.createEntity("GamePlay").addComponent<GamePlay>();
        for (int i = 0; i < 6; ++i) {
            flow.Panels.emplace_back(&fresh.createEntity("Panel"));
            // Starts with the result window open, from which the player moves on.
            flow.Panels.back()->setActive(i == 1);
        }
        flow.LevelNumber = 12;
        // The advance stores 45 as it is, without wrapping to 0; the level start maps multiples of
        // 45 to the first environment.
        flow.EnvironmentNumber = 44;
        auto& prefs = fresh.module<ef::PrefStore>();
        prefs.setInt(prefkeys::NXTLVL, 1);
        if (c.rated >= 0) prefs.setInt(prefkeys::Rated, c.rated);

        flow.NextLevel();
        EXPECT_EQ(prefs.getInt(prefkeys::Rated, 1), c.ratedAfter);
        EXPECT_EQ(prefs.getInt(prefkeys::LevelNumber, 0), 13);
        EXPECT_EQ(prefs.getInt(prefkeys::EnvironmentNumber, 0), 45);
        EXPECT_EQ(prefs.getInt(prefkeys::NXTLVL, 1), 0);
        // With the prompt open the load is held back until the prompt is answered; otherwise it is
        // requested at once.
        EXPECT_EQ(fresh.isLoadingScene(), !c.prompt);
        EXPECT_EQ(flow.Panels[4]->activeSelf(), c.prompt);
        EXPECT_EQ(flow.Panels[1]->activeSelf(), !c.prompt);
    }
}

// Adding 1 to INT_MAX would overflow a signed int, which is undefined in C++, so all three
// counters have to stop at the limit.
TEST_F(LevelEnd, AnAdvanceAtThe32BitLimitStaysThere) {
    play->LevelNumber = INT_MAX;
    play->EnvironmentNumber = INT_MAX;
    store().setInt(prefkeys::Rated, INT_MAX);
    play->NextLevel();
    EXPECT_EQ(store().getInt(prefkeys::LevelNumber, 0), INT_MAX);
    EXPECT_EQ(store().getInt(prefkeys::EnvironmentNumber, 0), INT_MAX);
    EXPECT_EQ(store().getInt(prefkeys::Rated, 0), INT_MAX);
}

TEST_F(LevelEnd, FromAFreshStoreThePromptComesAtTheNinthAdvanceAndTenAfterPostponing) {
    std::vector<int> prompts;
    // The counter starts as 1 when absent, so advance n stores n + 1: the ninth stores 10 and the
    // nineteenth 20. The next prompt would come at 29, beyond this loop.
    for (int advance = 1; advance <= 25; ++advance) {
        ef::World fresh;
        auto& flow = fresh.createEntity("GamePlay").addComponent<GamePlay>();
        for (int i = 0; i < 6; ++i) {
            flow.Panels.emplace_back(&fresh.createEntity("Panel"));
            flow.Panels.back()->setActive(i == 1);
        }
        auto& prefs = fresh.module<ef::PrefStore>();
        // The fixture's store carries the counter from one world to the next. The key is copied
        // only if present, so the first advance really meets an absent counter.
        if (store().hasKey(prefkeys::Rated))
            prefs.setInt(prefkeys::Rated, store().getInt(prefkeys::Rated, 1));
        flow.NextLevel();
        if (flow.Panels[4]->activeSelf()) {
            prompts.push_back(advance);
            flow.CloseRatingWindow();  // postpone
        }
        // Holds on both paths: an advance without a prompt loads directly, and postponing the
        // prompt starts the load that it held back.
        EXPECT_TRUE(fresh.isLoadingScene());
        store().setInt(prefkeys::Rated, prefs.getInt(prefkeys::Rated, 1));
    }
    EXPECT_EQ(prompts, (std::vector<int>{9, 19}));
}

TEST_F(LevelEnd, RestartAndMenuStoreNothing) {
    const auto before = savedProgress();
    play->RestartLevel();
    EXPECT_TRUE(world.isLoadingScene());
    EXPECT_EQ(savedProgress(), before);

    ef::World other;
    auto& flow = other.createEntity("GamePlay").addComponent<GamePlay>();
    // Registers a menu scene built in code under the name that MainMenu() loads.
    other.scenes().add("0", [](ef::World& w) {
        w.createEntity("Menu");
        return true;
    });
    flow.MainMenu();
    other.step();  // the level keeps running while the menu loads in the background
    EXPECT_NE(other.findByName("GamePlay"), nullptr);
    // The switch takes effect within these frames, after which the menu is the active scene.
    other.stepFrames(3);
    EXPECT_EQ(other.activeSceneName(), "0");
    EXPECT_NE(other.findByName("Menu"), nullptr);
}

}  // namespace
