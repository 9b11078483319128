// The follow camera: behind the player along world z, level on x, at its own height, only while playing.

#include <gtest/gtest.h>

#include "match/GameManager.h"
#include "platform/core/World.h"
#include "player/CameraScript.h"

namespace {

struct CameraScriptTest : ::testing::Test {
    ef::World world;
    GameManager& manager = world.createEntity("GameManager").addComponent<GameManager>();
    ef::Entity& player = world.createEntity("Player");
    ef::Entity& camera = world.createEntity("Camera");
    CameraScript& follow = camera.addComponent<CameraScript>();

    void SetUp() override {
        camera.transform().setLocalPosition(ef::Vec3(0.0f, 6.5f, -4.0f));
        camera.transform().setEulerAngles(ef::Vec3(30.0f, 0.0f, 0.0f));
        player.transform().setPosition(ef::Vec3(2.0f, 0.0f, 10.0f));
        follow.player = &player;
    }
};

TEST_F(CameraScriptTest, FollowsBehindThePlayerAtItsOwnHeightWithoutTurning) {
    EXPECT_EQ(follow.Distnace, 3.0f);
    manager.gameState = GameManager::GameState::start;
    const ef::Quat rotation = camera.transform().rotation();
    world.step();
    EXPECT_EQ(camera.transform().localPosition(), ef::Vec3(2.0f, 6.5f, 7.0f));
    EXPECT_EQ(follow.zposition, 7.0f);
    EXPECT_EQ(camera.transform().rotation(), rotation);

    player.transform().setPosition(ef::Vec3(-1.0f, 4.0f, 12.5f));  // a jump does not lift the camera
    world.step();
    EXPECT_EQ(camera.transform().localPosition(), ef::Vec3(-1.0f, 6.5f, 9.5f));
}

TEST_F(CameraScriptTest, StaysWhereItIsOutsideTheStartStateOrWithoutAPlayer) {
    for (auto state : {GameManager::GameState::pause, GameManager::GameState::end}) {
        manager.gameState = state;
        world.step();
        EXPECT_EQ(camera.transform().localPosition(), ef::Vec3(0.0f, 6.5f, -4.0f));
    }
    world.destroy(player);
    world.step();  // the destruction takes effect at the end of the frame
    manager.gameState = GameManager::GameState::start;
    world.step();
    EXPECT_EQ(camera.transform().localPosition(), ef::Vec3(0.0f, 6.5f, -4.0f));
}

}  // namespace
