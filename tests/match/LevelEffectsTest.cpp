// The feedback effects as the level scene ships them: a knock-out puffs dust and shakes the picture (never
// the camera the game reads), a strike sparks where it hits in the tool's colour, a fever strike
// flashes the picture briefly, shakes it, bursts the tool's aura, throws sparks out all round the player
// and sends a shock ring over the ground, a collected coin spins and sparkles, the default character
// turns a face with eyes to the finish camera, and the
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
#include "platform/render/ShockRing.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/store/PrefStore.h"
#include "platform/store/SettingsStore.h"
#include "player/CameraScript.h"
#include "player/Player.h"
#include "player/ScalpeUpObject.h"
#include "player/StrikeInput.h"
#include "player/StrikeSparks.h"
#include "player/ToolProperties.h"
#include "presentation/FeverStrikeFeedback.h"
#include "services/PlayerSettings.h"
#include "state/PrefKeys.h"
#include "tests/support/FailureText.h"
#include "tests/support/ShippedScenes.h"
#include "tools/themes/ThemeTable.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Runs the effects in the shipped level scene. A test starts the level, provokes an event with the
// helpers below, then steps frame by frame and reads the particles, the shake and the flash.
struct LevelEffects : eftest::ShippedScenesTest {
    // The level with the saved level and environment `level`.
    GamePlay& startLevel(int level = 0) {
        // Both numbers have to be in the store before the scene loads, since the level takes them
        // up as it starts.
        ef::PrefStore& store = world.module<ef::PrefStore>();
        store.setInt(prefkeys::LevelNumber, level);
        store.setInt(prefkeys::EnvironmentNumber, level);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which is not possible
        // in a function that returns a reference. The same holds for the null check in shake().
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
        // A shake written into the camera's own transform would move it by far more than the 1e-4
        // allowed here, so this tells a shaken picture from a moved camera. The height is not
        // compared.
        const ef::Entity& camera = *world.findByPath("/Main Camera");
        const CameraScript& follow = *camera.getComponent<CameraScript>();
        const ef::Vec3 player = play.player->transform().position();
        EXPECT_NEAR(camera.transform().position().x, player.x, 1e-4f);
        EXPECT_NEAR(camera.transform().position().z, player.z - follow.Distnace, 1e-4f);
    }
    // Holds the button for exactly one step. The release is written into the input of the
    // following step, so the caller's next step already sees the button up.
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
        // The detector hangs at the tool's height, so the enemy is put back on the player's level.
        // Its velocity is cleared too, or an earlier push would carry it out of reach.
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
    // A weak reference that starts empty and ends the loop below as soon as the debris appears
    // among the world's root entities.
    ef::Ref<ef::ParticleEmitter> dust;
    bool shook = false;
    for (int frame = 0; frame < 30 && !dust; ++frame) {
        world.step(kFrame);
        for (const auto& root : world.roots()) {
            if (root->getComponent<ZombiePieces>()) dust = root->getComponent<ef::ParticleEmitter>();
        }
        // Collected over the frames, because the offset swings and may be zero in the very frame
        // that is looked at.
        shook = shook || glm::length(shake().offset()) > 0.0f;
    }
    ASSERT_EQ(play.listEnemy.size(), wave - 1) << "knocked out";
    ASSERT_TRUE(dust) << "the debris carries the dust";
    // The whole burst leaves in one go, and the loop stopped in the frame the debris was found, so
    // no piece of dust has expired yet.
    EXPECT_EQ(particles().liveCountOf(*dust), static_cast<std::size_t>(dust->burstCount));
    EXPECT_GE(dust->burstCount, 10);
    EXPECT_TRUE(shake().shaking());
    world.step(kFrame);
    shook = shook || glm::length(shake().offset()) > 0.0f;
    EXPECT_TRUE(shook);
    // An offset of up to 0.12 along two axes at once has a length of at most 0.12 × √2, about
    // 0.17. The factor is rounded up from 1.4142 to leave room for float error.
    EXPECT_LE(glm::length(shake().offset()), 0.12f * 1.415f);
    expectCameraFollows(play);
    world.stepSeconds(0.3f, kFrame);
    EXPECT_FALSE(shake().shaking()) << "a quarter of a second at most";
}

TEST_F(LevelEffects, ThePlayersSettingKeepsThePictureStill) {
    // Stored before the level starts, because the level hands the setting to the camera shake
    // while starting.
    world.module<ef::SettingsStore>().setFlag(PlayerSettings::kCameraShake, false);
    GamePlay& play = startLevel();
    ASSERT_FALSE(shake().shakeEnabled) << "the level applies the setting";
    const std::size_t wave = play.listEnemy.size();
    play.listEnemy.front()->transform().setPosition({0.0f, -5.0f, 0.0f});
    bool asked = false;
    // Runs all 30 frames, half a second, without stopping at the knock-out, so that the stillness
    // is checked through the whole shake and not just at its start.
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
    // Half a metre ahead puts the enemy within the strike's reach, so the press below is sure to
    // have something to hit.
    standInFrontOfTheTool(play, enemy, 0.5f);
    const Player& script = *play.player->getComponent<Player>();
    ef::Entity& detector = script._ScaleUpWeapon.at(0)->entity();
    const StrikeSparks* sparks = detector.getComponent<StrikeSparks>();
    ASSERT_NE(sparks, nullptr);
    ASSERT_TRUE(sparks->sparks);
    const ef::ParticleEmitter& emitter = *sparks->sparks;
    EXPECT_GE(emitter.burstCount, 6);
    EXPECT_LE(emitter.burstCount, 10);

    // Sparks of the swings the standing player made at the start may still be in the air: the burst of
    // this strike is the sparks born in the frame it lands.
    const auto newborn = [&] {
        std::size_t born = 0;
        for (const auto& group : particles().groups()) {
            if (group->emitter.get() != &emitter) continue;
            // One and a half frames is 0.025 s. A spark born in the latest step is at most one
            // frame old, 0.017 s, and counts, while one from two frames back is 0.033 s old and
            // does not.
            for (const ef::Particle& p : group->particles) born += p.age < 1.5f * kFrame ? 1 : 0;
        }
        return born;
    };
    pressStrike();
    std::size_t firstBurst = 0;
    // The strike lands some frames after the press, so the loop waits up to 20 frames and keeps
    // the count of the first frame that has new sparks.
    for (int frame = 0; frame < 20 && firstBurst == 0; ++frame) {
        world.step(kFrame);
        firstBurst = newborn();
    }
    EXPECT_TRUE(enemy.getComponent<Enemy>()->fall) << "the enemy was hit";
    // Equality shows a single burst: two hits sparking in the same frame would double the number.
    EXPECT_EQ(firstBurst, static_cast<std::size_t>(emitter.burstCount));
    const ef::Renderer* tool = sparks->tool.get();
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(emitter.palette.size(), 1u);
    // The expected colour comes from the component's own conversion of the tool's material, so the
    // tool can be recoloured without touching this test.
    EXPECT_EQ(emitter.palette[0], sparks->sparkColour(tool->sharedMaterial()->colour));
    const ef::Vec4 spark = emitter.palette[0];
    const ef::Vec4 wood = tool->sharedMaterial()->colour;
    EXPECT_GT(spark.x, spark.z) << "the tool's warm hue survives";
    // Red above blue alone would accept a nearly white spark. At least half of the material's gap
    // between red and blue has to remain.
    EXPECT_GT(spark.x - spark.z, (wood.x - wood.z) * 0.5f);
}

TEST_F(LevelEffects, AFeverStrikeFlashesShakesBurstsAndSendsAShockRing) {
    GamePlay& play = startLevel();
    GameManager& manager = *GameManager::Instance(world);
    // Counts the whole wave as knocked out. The meter's step is sized to fill at about half the
    // first wave, so this is past full whatever the wave's size.
    manager.NumberOfEnemey = static_cast<int>(play.listEnemy.size());
    manager.FilltheMeter();  // a full meter: the fever look and its aura
    ef::Entity* aura = manager._toolProperties.at(0)->FevarBarsfx.get();
    ASSERT_NE(aura, nullptr);
    ASSERT_TRUE(aura->activeInHierarchy());
    const ef::ParticleEmitter* emitter = aura->getComponent<ef::ParticleEmitter>();
    ASSERT_NE(emitter, nullptr);
    ef::ScreenFlash* flash = ef::ScreenFlash::ofMainCamera(world);
    ASSERT_NE(flash, nullptr);
    // Taken before the strike, because the aura is already emitting while the meter is full and
    // the burst has to be told apart from that.
    const std::size_t before = particles().liveCountOf(*emitter);
    EXPECT_GT(before, 0u) << "the aura shows while the meter is full";
    EXPECT_EQ(flash->opacity(), 0.0f);
    // The press already runs one step, in which the player begins the strike. The feedback reacts
    // one step later.
    pressStrike();
    ASSERT_TRUE(play.player->getComponent<Player>()->forceBool) << "a fever strike";
    world.step(kFrame);  // the feedback sees the strike begin
    EXPECT_GT(flash->opacity(), 0.0f);
    EXPECT_LE(flash->opacity(), 0.3f);
    EXPECT_TRUE(shake().shaking());
    // Half the burst is enough, since some of the particles counted earlier may have died in the
    // two steps since.
    EXPECT_GE(particles().liveCountOf(*emitter), before + static_cast<std::size_t>(emitter->burstCount) / 2)
        << "the aura bursts as the strike starts";
    expectCameraFollows(play);

    // The radial burst: out all round the player, close to the ground's plane.
    const FeverStrikeFeedback& feedback = *play.player->getComponent<FeverStrikeFeedback>();
    ASSERT_TRUE(feedback.burst && feedback.ring) << "the shipped player carries both";
    // Particles are grouped by the emitter they came from, so the radial burst can be examined
    // without the aura or the strike sparks mixed in.
    const ef::ParticleGroup* burst = nullptr;
    for (const auto& group : particles().groups()) {
        if (group->emitter.get() == feedback.burst.get()) burst = group.get();
    }
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->particles.size(), static_cast<std::size_t>(feedback.burst->burstCount));
    ef::Vec2 sum(0.0f);
    for (const ef::Particle& p : burst->particles) {
        const ef::Vec2 across(p.velocity.x, p.velocity.z);
        // Twice as fast across as up or down keeps each spark within about 27 degrees of the
        // ground's plane.
        EXPECT_GT(glm::length(across), 2.0f * std::abs(p.velocity.y)) << "outward, not up";
        sum += glm::normalize(across);
    }
    // Unit vectors pointing evenly all round cancel out to nearly zero. Sparks spread over just
    // one half circle would add up to about 0.64 of their number, well above the 0.3 allowed.
    EXPECT_LT(glm::length(sum), 0.3f * static_cast<float>(burst->particles.size())) << "all the way round";

    // The shock ring races outward and is gone after its time.
    const ef::ShockRing& ring = *feedback.ring;
    const ef::Renderer& ringMesh = *ring.entity().getComponent<ef::Renderer>();
    EXPECT_TRUE(ring.playing());
    EXPECT_TRUE(ringMesh.isActiveAndEnabled());
    // The three waits add up: the ring is checked at 0.1 s, when the flash has to be over, at 0.25
    // s, when it must still be growing, and at 0.45 s, when it must have ended.
    world.stepSeconds(0.1f, kFrame);
    EXPECT_EQ(flash->opacity(), 0.0f) << "a tenth of a second at most";
    const float radius = ring.transform().localScale().x;
    EXPECT_GT(radius, ring.startRadius);
    EXPECT_LT(ringMesh.sharedMaterial()->colour.w, ring.colour.w) << "fading";
    world.stepSeconds(0.15f, kFrame);
    EXPECT_GT(ring.transform().localScale().x, radius);
    world.stepSeconds(0.2f, kFrame);
    EXPECT_FALSE(ring.playing());
    // The renderer is switched off as well, or the last, widest ring would stay lying on the
    // ground.
    EXPECT_FALSE(ringMesh.isActiveAndEnabled());
}

TEST_F(LevelEffects, ACollectedCoinSparklesWhereItWas) {
    GamePlay& play = startLevel();
    ef::Entity& coin = *play.CoinsGroup.at(0)->child(0);
    coin.setActive(true);
    const ef::Transform& face = coin.findChild("Spin")->transform();
    // A copy of the direction, since `face` refers to the live transform and changes as the coin
    // turns.
    const ef::Vec3 facing = face.forward();
    world.stepSeconds(0.25f, kFrame);
    // A dot product of 0.9 between unit vectors is an angle of about 26 degrees, so the coin has
    // to turn further than that in a quarter of a second.
    EXPECT_LT(glm::dot(face.forward(), facing), 0.9f) << "a coin on show spins";
    EXPECT_NEAR(face.forward().y, 0.0f, 1e-4f) << "about the upright";
    // Hidden while it is moved onto the tool, so that its appearance and its collection can be
    // looked at separately.
    coin.setActive(false);
    const ef::Ref<ef::Entity> coinRef(coin);
    const ef::Entity& tool = *play.player->getComponent<Player>()->MainTools.at(0);
    coin.transform().setPosition(tool.transform().position());
    const std::size_t before = particles().liveCount();
    coin.setActive(true);
    // No step has run since the count was taken, so a difference could come from the activation
    // alone.
    EXPECT_EQ(particles().liveCount(), before) << "no sparkle when it appears";
    world.stepFrames(3, kFrame);
    ASSERT_EQ(coinRef.get(), nullptr) << "collected";
    const ef::ParticleGroup* sparkle = nullptr;
    for (const auto& group : particles().groups()) {
        // The emitter went with the coin, so its group is the one whose emitter reference reads
        // empty while its particles live on.
        if (!group->emitter && !group->particles.empty()) sparkle = group.get();
    }
    ASSERT_NE(sparkle, nullptr) << "the sparkle outlives the coin";
    for (const ef::Particle& p : sparkle->particles) {
        EXPECT_LT(glm::length(p.position - tool.transform().position()), 2.0f);
        EXPECT_GT(p.colour.x, p.colour.z) << "gold";
    }
}

TEST_F(LevelEffects, TheDefaultCharacterShowsTheFinishCameraItsEyes) {
    GamePlay& play = startLevel();
    play.LevelCompleted();
    // The finish camera takes its place during this step, so its position is read afterwards.
    world.step(kFrame);
    const ef::Vec3 eye = world.findByPath("/Main Camera")->transform().position();
    const Player& player = *play.player->getComponent<Player>();
    // With a fresh store tool 0 is carried, so the body on show is the one at index 0.
    ef::Entity& body = player.Playerskin.at(0)->entity();  // the carried model's body
    ASSERT_TRUE(body.activeInHierarchy());
    const ef::Vec3 head = body.findChild("Head")->transform().position();
    ef::Entity* goggles = body.findChild("Goggles");
    ASSERT_TRUE(goggles && goggles->activeInHierarchy()) << "the default skin wears its goggles";
    // Starts above any real height so that the first lens replaces it. What remains is the lower
    // edge of the lower lens.
    float lowestLens = 1e9f;
    for (const char* lens : {"LensL", "LensR"}) {
        ASSERT_NE(goggles->findChild(lens), nullptr) << lens;
        lowestLens = std::min(lowestLens,
                              goggles->findChild(lens)->getComponent<ef::Renderer>()->worldBounds().min().y);
    }
    for (const char* part : {"EyeL", "EyeR", "PupilL", "PupilR"}) {
        SCOPED_TRACE(part);
        ef::Entity* piece = body.findChild("Face") ? body.findChild("Face")->findChild(part) : nullptr;
        ASSERT_NE(piece, nullptr);
        ASSERT_TRUE(piece->activeInHierarchy());
        const ef::Bounds b = piece->getComponent<ef::Renderer>()->worldBounds();
        // The head's centre is the yardstick: a face on the back of the head would be further from
        // the camera than that centre.
        EXPECT_LT(glm::length(b.center - eye), glm::length(head - eye)) << "on the side facing the camera";
        // The top of each eye is held against the bottom of the lenses, so even a partial overlap
        // fails.
        EXPECT_LT(b.max().y, lowestLens) << "the goggles sit above the eyes, not over them";
    }
}

TEST_F(LevelEffects, TheFinishBurstsConfettiInTheThemesAccentColours) {
    GamePlay& play = startLevel();
    const ef::Result<themes::ThemeTable> themes = themes::loadThemes(eftest::kShippedData);
    ASSERT_EQ(eftest::failureOf(themes), "");
    // The expected colours come from the theme table that ships with the game, so a change to a
    // theme has to reach the scene's confetti too.
    const themes::Theme& theme = themes.value().forEnvironment(play.EnvironmentNumber);
    ef::Entity& celebration = *play.ConfeetinEffect.at(static_cast<std::size_t>(play.EnvironmentNumber));
    // Inactive before the finish, so the pieces counted below can only come from this celebration.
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
        // The sizes must match before the loop, which compares the colours pairwise and in the
        // same order.
        ASSERT_EQ(emitter->palette.size(), theme.accents.size());
        for (std::size_t c = 0; c < theme.accents.size(); ++c) {
            EXPECT_NEAR(emitter->palette[c].x, theme.accents[c].r, 1e-3f);
            EXPECT_NEAR(emitter->palette[c].y, theme.accents[c].g, 1e-3f);
            EXPECT_NEAR(emitter->palette[c].z, theme.accents[c].b, 1e-3f);
        }
        EXPECT_GT(emitter->gravity, 0.0f) << "the pieces fall";
        EXPECT_GT(emitter->flutter, 0.0f) << "and flutter";
    }
    // The 120 pieces are the sum over both emitters, so the split between them may change as long
    // as the total holds.
    EXPECT_EQ(pieces, 120u);
    // A second and a half later most of the pieces have to be alive still, which sets a lower
    // limit on how long the confetti lasts.
    world.stepSeconds(1.5f, kFrame);
    EXPECT_GT(particles().liveCount(), 100u) << "still in the air while the celebration lasts";
}

}  // namespace
