// The shipped scenes join what is built to the player: holding the stick holds the control, the camera's
// tracker draws arrows at off-screen enemies once five or fewer are left, every kind of trap acts, a
// knock-out's debris rises over the rim into view, the unlock displays dress and light their stage, the
// outside SDKs start once whichever scene a run starts in, and the menu's title names the saved level.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "enemies/BallThrow.h"
#include "enemies/Enemy.h"
#include "enemies/Traps.h"
#include "match/GameManager.h"
#include "match/GamePlay.h"
#include "match/ZombiePieces.h"
#include "meta/UnLockedPlayer.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/sdk/DesktopSessionAnalyticsSdk.h"
#include "platform/sdk/DesktopSocialSdk.h"
#include "platform/sdk/OutsideSdks.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"
#include "player/Player.h"
#include "presentation/OffscreenMarker.h"
#include "presentation/OffscreenMarkersCameraScript.h"
#include "state/PrefKeys.h"
#include "tests/services/RecordingAnalytics.h"
#include "tests/support/ShippedScenes.h"

namespace {

constexpr ef::Vec2 kScreen{540.0f, 960.0f};

struct LevelWiring : eftest::ShippedScenesTest {
    LevelWiring() {
        world.module<ef::ImmediateGui>();
        world.module<ef::UiInput>();
        world.input().next().screenSize = kScreen;
    }
    // Loads the level with the saved level and environment `level` and runs its first frame.
    GamePlay& startLevel(int level = eftest::kFirstFullWaveLevel) {
        ef::PrefStore& store = world.module<ef::PrefStore>();
        store.setInt(prefkeys::LevelNumber, level);
        store.setInt(prefkeys::EnvironmentNumber, level);
        EXPECT_TRUE(world.loadSceneNow("1"));
        world.step();
        return *GamePlay::Instance(world);
    }
    ef::Entity& player() { return *world.findByPath("/Player"); }
    Player& controller() { return *player().getComponent<Player>(); }
    ef::Entity& environment(const GamePlay& play) {
        return *play.Environments.at(static_cast<std::size_t>(play.EnvironmentNumber));
    }

    // Half the width of the first zone's square floor (environment 0's), metres.
    float firstZoneHalfWidth(const GamePlay& play) {
        const ef::Entity* floor = environment(play).findChild("Arena")->findChild("AFloor");
        return floor->getComponent<ef::BoxCollider>()->size().x / 2;
    }
    // Drops `enemy` beside the first zone's floor, where it falls onto the kill block and is knocked out.
    void dropBesideTheFloor(ef::Entity& enemy, const GamePlay& play, float z = 0.0f) {
        enemy.transform().setPosition({firstZoneHalfWidth(play) + 2.5f, 0.0f, z});
    }
    // Knocks out the wave's enemies, the real way, until `left` are alive.
    void knockOutUntil(GamePlay& play, std::size_t left) {
        std::vector<ef::Ref<ef::Entity>> extra(play.listEnemy.begin() + static_cast<std::ptrdiff_t>(left),
                                               play.listEnemy.end());
        for (std::size_t i = 0; i < extra.size(); ++i) {
            if (ef::Entity* enemy = extra[i].get())
                dropBesideTheFloor(*enemy, play, 1.5f * static_cast<float>(i) - 6.0f);
        }
        const auto gone = [&extra] {
            return std::all_of(extra.begin(), extra.end(), [](const ef::Ref<ef::Entity>& e) { return !e; });
        };
        for (int frame = 0; frame < 180 && !gone(); ++frame) world.step();
    }
    // The arrows of this frame's repaint.
    std::vector<ef::DrawCommand> arrows() { return world.module<ef::ImmediateGui>().draw().commands(); }
    // Puts the player against the finish of the environment on show.
    void touchTheFinish(const GamePlay& play) {
        const ef::Vec3 finish = environment(play).findChild("Finish")->transform().position();
        player().transform().setPosition({finish.x, 0.0f, finish.z - 0.8f});
    }
};

TEST_F(LevelWiring, HoldingTheStickHoldsTheControlSoNoEnemyPushesThePlayer) {
    GamePlay& play = startLevel();
    // A press on the lower half of the screen reaches the stick through the interface's own routing.
    const ef::Vec2 thumb{kScreen.x / 2, kScreen.y / 5};
    ASSERT_NE(world.module<ef::UiInput>().pick(thumb), nullptr);
    EXPECT_NE(world.module<ef::UiInput>().pick(thumb)->getComponent<ef::Joystick>(), nullptr);

    // Touches the player with an enemy that faces it, after a second with the stick at rest.
    ef::Entity& enemy = *play.listEnemy.at(0);
    const auto touch = [&] {
        enemy.transform().setPosition(player().transform().position() + ef::Vec3(0.0f, 0.0f, 3.0f));
        world.stepSeconds(1.0f);
        const ef::Vec3 at = player().transform().position();
        enemy.transform().setPosition(at + ef::Vec3(0.0f, 0.0f, 0.6f));
        enemy.transform().setEulerAngles({0.0f, 180.0f, 0.0f});
        world.stepFrames(3);
    };

    world.input().next().pointerPosition = thumb;
    world.input().next().pointerHeld = true;
    world.step();
    EXPECT_TRUE(controller().isPlayerForciing) << "the press calls PointerDown";
    touch();
    EXPECT_GT(controller().t_time, 0.5f) << "idle long enough to be pushed";
    EXPECT_FALSE(controller().isPushedByEnemy) << "held: no push";

    world.input().next().pointerHeld = false;
    world.step();
    EXPECT_FALSE(controller().isPlayerForciing) << "the release calls Pointerup";
    touch();
    EXPECT_TRUE(controller().isPushedByEnemy) << "let go: the same touch pushes";
}

TEST_F(LevelWiring, WithFiveEnemiesLeftAnEnemyBehindTheCameraGetsAnArrow) {
    GamePlay& play = startLevel();
    ef::Camera* camera = ef::Camera::main(world);
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->entity().getComponent<OffscreenMarkersCameraScript>(), nullptr)
        << "the tracker is on the camera";
    ASSERT_GT(play.listEnemy.size(), 6u);
    // Beside and a little behind the camera, at its height: behind the plane it looks out of (it looks down
    // steeply, so on the floor only points far back would be), clear of every out-of-bounds volume.
    const auto placeBehind = [&](ef::Entity& enemy) {
        const ef::Vec3 eye = camera->transform().position();
        enemy.transform().setPosition({eye.x + 2.0f, eye.y, eye.z - 2.0f});
        ASSERT_LT(glm::dot(enemy.transform().position() - eye, camera->transform().forward()), 0.0f);
        world.step();
    };

    knockOutUntil(play, 6);
    ASSERT_EQ(play.listEnemy.size(), 6u);
    ef::Entity& behind = *play.listEnemy.at(0);
    placeBehind(behind);
    EXPECT_TRUE(arrows().empty()) << "six left: no arrows";
    behind.transform().setPosition(player().transform().position() +
                                   ef::Vec3(0.0f, 0.0f, 3.0f));  // back on the floor

    knockOutUntil(play, 5);
    ASSERT_EQ(play.listEnemy.size(), 5u);
    placeBehind(behind);
    const OffscreenMarker& marker = *behind.getComponent<OffscreenMarker>();
    const std::vector<ef::DrawCommand> drawn = arrows();
    const auto arrow = std::find_if(drawn.begin(), drawn.end(), [&](const ef::DrawCommand& c) {
        return c.texture == marker.Arrow && c.tint == marker.Color;
    });
    ASSERT_NE(arrow, drawn.end()) << drawn.size() << " arrows drawn";
    EXPECT_EQ(marker.Arrow->name(), "textures/marker-arrow.png");
    // At the screen's edge, pointing out of it.
    const ef::Vec2 centre =
        (arrow->corners[0] + arrow->corners[1] + arrow->corners[2] + arrow->corners[3]) * 0.25f;
    const float unit = kScreen.y / 14.0f;
    const float toEdge = std::min({centre.x, kScreen.x - centre.x, centre.y, kScreen.y - centre.y});
    EXPECT_LT(toEdge, unit) << "centre at " << centre.x << ", " << centre.y;
}

TEST_F(LevelWiring, AKnockOutsDebrisRisesOverTheRimWhereTheCameraSeesIt) {
    GamePlay& play = startLevel();
    const float edge = firstZoneHalfWidth(play);
    player().transform().setPosition({edge - 3.0f, 0.0f, 0.0f});
    world.step();
    ef::Entity& enemy = *play.listEnemy.at(0);
    const std::size_t before = play.listEnemy.size();
    enemy.transform().setPosition({edge + 0.8f, 0.0f, 3.0f});

    float highest = -100.0f;
    bool seen = false;
    for (int frame = 0; frame < 90; ++frame) {
        player().transform().setPosition(
            {edge - 3.0f, 0.0f, 0.0f});  // stands still where the enemies may shove
        world.step();
        for (const auto& root : world.roots()) {
            if (!root->getComponent<ZombiePieces>()) continue;
            std::vector<ef::Renderer*> pieces;
            root->getComponentsInChildren(pieces);
            for (const ef::Renderer* piece : pieces) {
                const ef::Bounds bounds = piece->worldBounds();
                highest = std::max(highest, bounds.center.y);
                seen = seen ||
                       (bounds.center.y > 0.5f && ef::Camera::main(world)->testBoxAgainstFrustum(bounds));
            }
        }
    }
    EXPECT_LT(play.listEnemy.size(), before) << "knocked out";
    EXPECT_GT(highest, 2.0f) << "thrown pieces rise well over the floor";
    EXPECT_TRUE(seen) << "and the camera sees them above the rim";
}

// The first environment whose traps include one named `trapName`.
int firstEnvironmentWith(ef::World& world, const std::string& trapName) {
    for (int e = 0; e < 45; ++e) {
        char path[48];
        std::snprintf(path, sizeof path, "/Environments/Env%02d/Traps/%s", e, trapName.c_str());
        if (world.findByPath(path)) return e;
    }
    return -1;
}

TEST_F(LevelWiring, EveryKindOfTrapActsInTheArenasThatCarryIt) {
    ASSERT_TRUE(world.loadSceneNow("1"));
    for (const char* name : {"GlovesTrap", "PlateTrap", "RockTrap", "BallTrap"}) {
        SCOPED_TRACE(name);
        const int e = firstEnvironmentWith(world, name);
        ASSERT_GE(e, 0);
        GamePlay& play = startLevel(e);
        ef::Entity& trap = *environment(play).findChild("Traps")->findChild(name);
        const ef::Vec3 at = trap.transform().position();
        if (Traps* striker = trap.getComponent<Traps>(); striker && striker->tp != Traps::trapType::Rock) {
            // The player steps on the pad: its clip plays and the trap strikes the enemy beside it.
            Enemy& enemy = *play.listEnemy.at(0)->getComponent<Enemy>();
            enemy.transform().setPosition(at + ef::Vec3(1.0f, 0.0f, 1.0f));
            player().transform().setPosition(at);
            world.stepSeconds(0.15f);
            EXPECT_TRUE(striker->_anim->isPlaying());
            EXPECT_TRUE(enemy.fall) << "struck";
        } else if (striker) {
            // The rock rolls along its lane on its own, a solid body that shoves what it meets.
            ef::Entity& boulder = *trap.findChild("Boulder");
            EXPECT_TRUE(boulder.getComponent<ef::Rigidbody>()->isKinematic());
            const ef::Vec3 from = boulder.transform().position();
            world.stepSeconds(1.0f);
            EXPECT_GT(glm::distance(boulder.transform().position(), from), 1.0f);
        } else {
            // The ball hangs still until the player walks under it, then falls.
            const BallThrow& sensor = *trap.getComponentInChildren<BallThrow>();
            ef::Rigidbody& ball = *sensor._rbody;
            EXPECT_TRUE(ball.isKinematic());
            const float hung = ball.transform().position().y;
            player().transform().setPosition(at + ef::Vec3(2.0f, 0.0f, 0.0f));
            world.stepSeconds(0.5f);
            EXPECT_FALSE(ball.isKinematic());
            EXPECT_LT(ball.transform().position().y, hung - 0.5f);
        }
    }
}

TEST_F(LevelWiring, TheSkinUnlockDressesThePreviewAndDressesItsStage) {
    GamePlay& play = startLevel(2);  // environment 2 unlocks the next skin
    ASSERT_EQ(play.EnvironmentNumber, 2);
    touchTheFinish(play);
    world.stepSeconds(2.5f);
    ASSERT_TRUE(play.Panels.at(3)->activeSelf()) << "the skin unlock panel shows";
    ef::Entity& display = *play.UnlockedPlayer;
    ASSERT_TRUE(display.activeInHierarchy());
    EXPECT_EQ(ef::Camera::main(world), nullptr) << "the level's camera is off";

    // The preview wears the skin just unlocked.
    const UnLockedPlayer& dresser = *display.getComponent<UnLockedPlayer>();
    EXPECT_EQ(play.MaterialNumber, 1);
    EXPECT_EQ(dresser.Playerskin->sharedMaterial(), dresser._mats.at(1));
    EXPECT_TRUE(dresser.Props.at(2)->activeSelf());
    EXPECT_TRUE(dresser.Props.at(3)->activeSelf());

    // Its stage's camera draws into the picture that the panel shows.
    ef::Entity& stage = *display.findChild("Stage");
    const ef::Camera* eye = stage.findChild("Camera")->getComponent<ef::Camera>();
    ASSERT_NE(eye->targetTexture, nullptr);
    EXPECT_TRUE(eye->isActiveAndEnabled());
    const ef::Image* picture = world.findByPath("/Canvas/SkinUnlock/SkinDisplay")->getComponent<ef::Image>();
    ASSERT_NE(picture->sprite, nullptr);
    EXPECT_EQ(picture->sprite->texture(), eye->targetTexture);
    EXPECT_TRUE(eye->testBoxAgainstFrustum(dresser.Playerskin->worldBounds()))
        << "the preview is in its view";

    // The pedestal in two tones by distance from its centre, the backdrop's lower band, the sparkles laid out
    // by the point pattern.
    ef::Entity& pedestal = *stage.findChild("Pedestal");
    std::set<std::tuple<float, float, float>> tones;
    for (const ef::Vec4& c : pedestal.getComponent<ef::MeshFilter>()->mesh()->colours())
        tones.insert({c.x, c.y, c.z});
    EXPECT_EQ(tones.size(), 2u);
    const ef::Material* backdrop = stage.findChild("Backdrop")->getComponent<ef::MeshRenderer>()->material();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->getInt("_HeightsLength"), 1);
    EXPECT_EQ(backdrop->getFloatArray("_Heights").size(), 1u);
    EXPECT_EQ(stage.findChild("Sparkles")->childCount(), 6);
}

TEST_F(LevelWiring, TheToolUnlockShowsTheNewToolOnItsStage) {
    GamePlay& play = startLevel(3);  // environment 3 gives the next tool
    touchTheFinish(play);
    world.stepSeconds(2.5f);
    ASSERT_TRUE(play.Panels.at(5)->activeSelf()) << "the tool unlock panel shows";
    ef::Entity& display = *play.UnlockedTool;
    ASSERT_TRUE(display.activeInHierarchy());
    ef::Entity& tools = *display.findChild("Tools");
    EXPECT_FALSE(tools.child(0)->activeSelf());
    EXPECT_TRUE(tools.child(1)->activeSelf()) << "the tool after the first";
    EXPECT_FALSE(tools.child(2)->activeSelf());
    const ef::Camera* eye = display.findChild("Stage")->findChild("Camera")->getComponent<ef::Camera>();
    EXPECT_TRUE(eye->isActiveAndEnabled());
    EXPECT_EQ(
        world.findByPath("/Canvas/ToolUnlock/ToolDisplay")->getComponent<ef::Image>()->sprite->texture(),
        eye->targetTexture);
}

TEST_F(LevelWiring, AToolRewardAfterTheLastToolEndsTheLevelWithTheResultWindow) {
    for (const int stored : {2, 7}) {  // the last tool; a number past it, from a store of an older version
        SCOPED_TRACE(stored);
        world.module<ef::PrefStore>().setInt(prefkeys::ToolNumber, stored);
        GamePlay& play = startLevel(3);  // environment 3 gives the next tool
        ef::LogCapture log;
        touchTheFinish(play);
        world.stepSeconds(2.5f);
        EXPECT_FALSE(play.Panels.at(5)->activeSelf()) << "no tool unlock panel";
        EXPECT_FALSE(play.UnlockedTool->activeInHierarchy());
        EXPECT_TRUE(world.findByPath("/Canvas/Result")->activeSelf())
            << "the result window, as after any level";
        EXPECT_EQ(world.module<ef::PrefStore>().getInt(prefkeys::ToolNumber), stored);
        EXPECT_EQ(log.count("has no object"), 0);
    }
}

int recorded(const RecordingAnalytics& analytics, const char* name) {
    return static_cast<int>(std::count_if(analytics.events.begin(), analytics.events.end(),
                                          [name](const ef::AnalyticsEvent& e) { return e.name == name; }));
}

// Loads `scenes` in turn into `world` (a fresh one, whose first load starts the run): both SDKs start once
// and the social SDK hears every resume.
void expectSdksStartOnce(ef::World& world, const std::vector<const char*>& scenes) {
    {
        RecordingAnalytics analytics(world);  // where the desktop SDKs record what they are asked
        for (const char* scene : scenes) {
            ASSERT_TRUE(world.loadSceneNow(scene));
            world.stepFrames(3);
        }
        EXPECT_EQ(recorded(analytics, ef::DesktopSocialSdk::kInitialiseEvent), 1);
        EXPECT_EQ(recorded(analytics, ef::DesktopSessionAnalyticsSdk::kInitialiseEvent), 1);
        ASSERT_TRUE(ef::OutsideSdks::of(world).social().isInitialised());
        for (int i = 0; i < 2; ++i) {
            world.setApplicationPaused(true);
            world.setApplicationPaused(false);
        }
        EXPECT_EQ(recorded(analytics, ef::DesktopSocialSdk::kActivateAppEvent), 2) << "one per resume";
    }
}

TEST_F(LevelWiring, ARunStartingInTheMenuStartsBothSdksOnce) {
    expectSdksStartOnce(world, {"0", "1", "0", "1", "1"});
}

TEST_F(LevelWiring, ARunStartingInTheLevelStartsBothSdksOnce) {
    expectSdksStartOnce(world, {"1", "1", "0", "1"});
}

TEST_F(LevelWiring, TheMenuTitleNamesTheSavedLevel) {
    for (const int saved : {0, 6, 44}) {
        world.module<ef::PrefStore>().setInt(prefkeys::LevelNumber, saved);
        ASSERT_TRUE(world.loadSceneNow("0"));
        world.step();
        EXPECT_EQ(world.findByPath("/Canvas/Home/LevelTitle")->getComponent<ef::Text>()->text,
                  "Level " + std::to_string(saved + 1));
    }
}

}  // namespace
