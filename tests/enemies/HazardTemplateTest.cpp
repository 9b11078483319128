// The gloves trap template as the loader reads it: the pad starts the trap's clip for the player, and the
// trap then strikes an enemy standing in its box.

#include <gtest/gtest.h>

#include "enemies/EnemiesComponents.h"
#include "enemies/GlovesAnimationPlay.h"
#include "enemies/Traps.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/scene/EngineComponents.h"
#include "platform/scene/SceneLibrary.h"
#include "tests/enemies/EnemyArena.h"

// Spawns the trap prefab with its references resolved, then moves the player onto the pad and
// checks that the clip starts and the enemy in the box is knocked.
TEST(HazardTemplate, GlovesTrapStrikesOnceThePlayerStepsOnItsPad) {
    ef::ComponentRegistry registry;
    ef::registerEngineComponents(registry);
    registerEnemiesComponents(registry);
    ef::SceneLibrary library(registry, std::filesystem::path(EDGEFALL_SOURCE_DIR) / "data");
    const auto prefab = library.prefab("prefabs/trap.prefab.json");
    ASSERT_TRUE(prefab.ok()) << prefab.error().line();

    // The player starts 8 m away, off the pad, so that the first wait tests the idle trap.
    enemytest::EnemyArena arena(30.0f, {8.0f, 0.0f, 0.0f});
    // The pad needs a collider on the player to notice it.
    arena.playerEntity->addComponent<ef::CapsuleCollider>().setCenter({0.0f, 1.0f, 0.0f});
    ef::Entity& trap = arena.world.spawn(*prefab.value(), ef::Vec3(0.0f), ef::identityRotation());
    Traps& traps = *trap.getComponent<Traps>();
    EXPECT_EQ(traps.tp, Traps::trapType::Gloves);
    ASSERT_EQ(traps._anim.get(), trap.getComponent<ef::ClipPlayer>());
    const auto& pad = *trap.findChild("Pad")->getComponent<GlovesAnimationPlay>();
    ASSERT_EQ(pad.Im.size(), 1u);
    // The pad and the trap must share one clip player: the pad starts it, and the trap strikes
    // only while it plays.
    EXPECT_EQ(pad.Im[0].get(), traps._anim.get());

    // Inside the strike box from the start, so only the clip decides whether it is hit.
    Enemy& enemy = arena.spawn({1.0f, 0.0f, 1.0f});
    arena.world.stepSeconds(0.2f);
    EXPECT_FALSE(enemy.fall) << "an idle trap strikes nobody";

    arena.playerEntity->transform().setPosition({0.0f, 0.0f, 0.0f});
    arena.world.stepSeconds(0.2f);
    EXPECT_TRUE(traps._anim->isPlaying());
    EXPECT_TRUE(enemy.fall);
}
