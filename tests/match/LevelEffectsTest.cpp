// The feedback effects as the level scene ships them: a knock-out puffs dust and shakes the picture (never
// the camera the game reads), a strike sparks where it hits in the tool's colour, a fever strike
// flashes the picture briefly, shakes it and bursts the tool's aura, a collected coin sparkles, and the
// finish bursts 120 pieces of confetti in the environment's theme colours.

#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/Enemy.h"
#include "match/GameManager.h"
#include "match/GamePlay.h"
#include "match/ZombiePieces.h"
#include "meta/Coin.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/CameraShake.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenFlash.h"
#include "platform/store/PrefStore.h"
#include "platform/store/SettingsStore.h"
#include "player/CameraScript.h"
#include "player/Player.h"
#include "player/ScalpeUpObject.h"
#include "player/StrikeInput.h"
#include "player/StrikeSparks.h"
#include "player/ToolProperties.h"
#include "services/PlayerSettings.h"
#include "state/PrefKeys.h"
#include "tests/support/FailureText.h"
#include "tests/support/ShippedScenes.h"
#include "tools/themes/ThemeTable.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct LevelEffects : eftest::ShippedScenesTest {
    // The level with the saved level and environment `level`.
    GamePlay& startLevel(int level = 0) {
        ef::PrefStore& store = world.module<ef::PrefStore>();
        store.setInt(prefkeys::LevelNumber, level);
        store.setInt(prefkeys::EnvironmentNumber, level);
        EXPECT_TRUE(world.loadSceneNow("1"));
        world.stepFrames(90);  // past the strikes the standing player's animator makes at the start
        return *GamePlay::Instance(world);
    }
    ef::ParticleSystem& particles() { return world.module<ef::ParticleSystem>(); }
    ef::CameraShake& shake() {
        ef::CameraShake* s = ef::CameraShake::ofMainCamera(world);
        EXPECT_NE(s, nullptr);
        return *s;
    }
    // Where the follow camera puts itself for the player, as the game reads it.
    void expectCameraFollows(const GamePlay& play) {
        const ef::Entity& camera = *world.findByPath("/Main Camera");
        const CameraScript& follow = *camera.getComponent<CameraScript>();
        const ef::Vec3 player = play.player->transform().position();
        EXPECT_NEAR(camera.transform().position().x, player.x, 1e-4f);
        EXPECT_NEAR(camera.transform().position().z, player.z - follow.Distnace, 1e-4f);
    }
    void pressStrike() {
        world.input().next().buttons[StrikeInput::kButton] = true;
        world.step();
        world.input().next().buttons[StrikeInput::kButton] = false;
    }
    // Puts `enemy` `ahead` metres in front of the carried tool's detector, standing still.
    void standInFrontOfTheTool(const GamePlay& play, ef::Entity& enemy, float ahead) {
        const ef::Transform& player = play.player->transform();
        const Player& script = *play.player->getComponent<Player>();
        ef::Vec3 at = script._ScaleUpWeapon.at(0)->transform().position() + player.forward() * ahead;
        at.y = player.position().y;
        enemy.transform().setPosition(at);
        if (auto* body = enemy.getComponent<ef::Rigidbody>()) body->setVelocity(ef::Vec3(0.0f));
    }
};

TEST_F(LevelEffects, AKnockOutPuffsDustAndShakesThePictureButNotTheCamera) {
    // (Not in the first levels: on their narrow first arm the standing player's own swings soon knock
    // another enemy out, and shake the picture again.)
    GamePlay& play = startLevel(eftest::kFirstFullWaveLevel);
    ASSERT_FALSE(shake().shaking());
    ef::Entity& enemy = *play.listEnemy.front();
    const std::size_t wave = play.listEnemy.size();
    enemy.transform().setPosition({0.0f, -5.0f, 0.0f});  // just over the solid block under the arena
    ef::Ref<ef::ParticleEmitter> dust;
    bool shook = false;
    for (int frame = 0; frame < 30 && !dust; ++frame) {
        world.step(kFrame);
        for (const auto& root : world.roots()) {
            if (root->getComponent<ZombiePieces>()) dust = root->getComponent<ef::ParticleEmitter>();
        }
        shook = shook || glm::length(shake().offset()) > 0.0f;
    }
    ASSERT_EQ(play.listEnemy.size(), wave - 1) << "knocked out";
    ASSERT_TRUE(dust) << "the debris carries the dust";
    EXPECT_EQ(particles().liveCountOf(*dust), static_cast<std::size_t>(dust->burstCount));
    EXPECT_GE(dust->burstCount, 10);
    EXPECT_TRUE(shake().shaking());
    world.step(kFrame);
    shook = shook || glm::length(shake().offset()) > 0.0f;
    EXPECT_TRUE(shook);
    EXPECT_LE(glm::length(shake().offset()), 0.12f * 1.415f);
    expectCameraFollows(play);
    world.stepSeconds(0.3f, kFrame);
    EXPECT_FALSE(shake().shaking()) << "a quarter of a second at most";
}

TEST_F(LevelEffects, ThePlayersSettingKeepsThePictureStill) {
    world.module<ef::SettingsStore>().setFlag(PlayerSettings::kCameraShake, false);
    GamePlay& play = startLevel();
    ASSERT_FALSE(shake().shakeEnabled) << "the level applies the setting";
    const std::size_t wave = play.listEnemy.size();
    play.listEnemy.front()->transform().setPosition({0.0f, -5.0f, 0.0f});
    bool asked = false;
    for (int frame = 0; frame < 30; ++frame) {
        world.step(kFrame);
        asked = asked || shake().shaking();
        EXPECT_EQ(shake().offset(), ef::Vec3(0.0f));
    }
    EXPECT_EQ(play.listEnemy.size(), wave - 1) << "knocked out";
    EXPECT_TRUE(asked) << "the knock-out asked for a shake; the switch kept it from showing";
}

TEST_F(LevelEffects, AStrikeSparksWhereItHitsInTheToolsColour) {
    GamePlay& play = startLevel();
    ef::Entity& enemy = *play.listEnemy.front();
    standInFrontOfTheTool(play, enemy, 0.5f);
    const Player& script = *play.player->getComponent<Player>();
    ef::Entity& detector = script._ScaleUpWeapon.at(0)->entity();
    const StrikeSparks* sparks = detector.getComponent<StrikeSparks>();
    ASSERT_NE(sparks, nullptr);
    ASSERT_TRUE(sparks->sparks);
    const ef::ParticleEmitter& emitter = *sparks->sparks;
    EXPECT_GE(emitter.burstCount, 6);
    EXPECT_LE(emitter.burstCount, 10);

    pressStrike();
    std::size_t firstBurst = 0;
    for (int frame = 0; frame < 20 && firstBurst == 0; ++frame) {
        world.step(kFrame);
        firstBurst = particles().liveCountOf(emitter);
    }
    EXPECT_TRUE(enemy.getComponent<Enemy>()->fall) << "the enemy was hit";
    EXPECT_EQ(firstBurst, static_cast<std::size_t>(emitter.burstCount));
    const ef::Renderer* tool = sparks->tool.get();
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(emitter.palette.size(), 1u);
    EXPECT_EQ(emitter.palette[0], sparks->sparkColour(tool->sharedMaterial()->colour));
    const ef::Vec4 spark = emitter.palette[0];
    const ef::Vec4 wood = tool->sharedMaterial()->colour;
    EXPECT_GT(spark.x, spark.z) << "the tool's warm hue survives";
    EXPECT_GT(spark.x - spark.z, (wood.x - wood.z) * 0.5f);
}

TEST_F(LevelEffects, AFeverStrikeFlashesShakesAndBurstsTheToolsAura) {
    GamePlay& play = startLevel();
    GameManager& manager = *GameManager::Instance(world);
    manager.NumberOfEnemey = static_cast<int>(play.listEnemy.size());
    manager.FilltheMeter();  // a full meter: the fever look and its aura
    ef::Entity* aura = manager._toolProperties.at(0)->FevarBarsfx.get();
    ASSERT_NE(aura, nullptr);
    ASSERT_TRUE(aura->activeInHierarchy());
    const ef::ParticleEmitter* emitter = aura->getComponent<ef::ParticleEmitter>();
    ASSERT_NE(emitter, nullptr);
    ef::ScreenFlash* flash = ef::ScreenFlash::ofMainCamera(world);
    ASSERT_NE(flash, nullptr);
    const std::size_t before = particles().liveCountOf(*emitter);
    EXPECT_GT(before, 0u) << "the aura shows while the meter is full";
    EXPECT_EQ(flash->opacity(), 0.0f);
    pressStrike();
    ASSERT_TRUE(play.player->getComponent<Player>()->forceBool) << "a fever strike";
    world.step(kFrame);  // the feedback sees the strike begin
    EXPECT_GT(flash->opacity(), 0.0f);
    EXPECT_LE(flash->opacity(), 0.3f);
    EXPECT_TRUE(shake().shaking());
    EXPECT_GE(particles().liveCountOf(*emitter), before + static_cast<std::size_t>(emitter->burstCount) / 2)
        << "the aura bursts as the strike starts";
    expectCameraFollows(play);
    world.stepSeconds(0.1f, kFrame);
    EXPECT_EQ(flash->opacity(), 0.0f) << "a tenth of a second at most";
}

TEST_F(LevelEffects, ACollectedCoinSparklesWhereItWas) {
    GamePlay& play = startLevel();
    ef::Entity& coin = *play.CoinsGroup.at(0)->child(0);
    const ef::Ref<ef::Entity> coinRef(coin);
    const ef::Entity& tool = *play.player->getComponent<Player>()->MainTools.at(0);
    coin.transform().setPosition(tool.transform().position());
    const std::size_t before = particles().liveCount();
    coin.setActive(true);
    EXPECT_EQ(particles().liveCount(), before) << "no sparkle when it appears";
    world.stepFrames(3, kFrame);
    ASSERT_EQ(coinRef.get(), nullptr) << "collected";
    const ef::ParticleGroup* sparkle = nullptr;
    for (const auto& group : particles().groups()) {
        if (!group->emitter && !group->particles.empty()) sparkle = group.get();
    }
    ASSERT_NE(sparkle, nullptr) << "the sparkle outlives the coin";
    for (const ef::Particle& p : sparkle->particles) {
        EXPECT_LT(glm::length(p.position - tool.transform().position()), 2.0f);
        EXPECT_GT(p.colour.x, p.colour.z) << "gold";
    }
}

TEST_F(LevelEffects, TheFinishBurstsConfettiInTheThemesAccentColours) {
    GamePlay& play = startLevel();
    const ef::Result<themes::ThemeTable> themes = themes::loadThemes(eftest::kShippedData);
    ASSERT_EQ(eftest::failureOf(themes), "");
    const themes::Theme& theme = themes.value().forEnvironment(play.EnvironmentNumber);
    ef::Entity& celebration = *play.ConfeetinEffect.at(static_cast<std::size_t>(play.EnvironmentNumber));
    ASSERT_FALSE(celebration.activeSelf());

    play.LevelCompleted();
    world.step(kFrame);
    ASSERT_TRUE(celebration.activeInHierarchy());
    ASSERT_EQ(celebration.childCount(), 2) << "two emitters";
    std::size_t pieces = 0;
    for (int i = 0; i < celebration.childCount(); ++i) {
        const ef::ParticleEmitter* emitter = celebration.child(i)->getComponent<ef::ParticleEmitter>();
        ASSERT_NE(emitter, nullptr);
        pieces += particles().liveCountOf(*emitter);
        ASSERT_EQ(emitter->palette.size(), theme.accents.size());
        for (std::size_t c = 0; c < theme.accents.size(); ++c) {
            EXPECT_NEAR(emitter->palette[c].x, theme.accents[c].r, 1e-3f);
            EXPECT_NEAR(emitter->palette[c].y, theme.accents[c].g, 1e-3f);
            EXPECT_NEAR(emitter->palette[c].z, theme.accents[c].b, 1e-3f);
        }
        EXPECT_GT(emitter->gravity, 0.0f) << "the pieces fall";
        EXPECT_GT(emitter->flutter, 0.0f) << "and flutter";
    }
    EXPECT_EQ(pieces, 120u);
    world.stepSeconds(1.5f, kFrame);
    EXPECT_GT(particles().liveCount(), 100u) << "still in the air while the celebration lasts";
}

}  // namespace
