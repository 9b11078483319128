// The end of a level in the generated level scene: the knock-out handlers on every environment's
// out-of-bounds volumes (none of them walkable) and finish, floors all at height 0 over a thick kill block,
// each zone's floor one collider, the debris and the praise, and the end screens' buttons bound to the
// level flow.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "match/GamePlay.h"
#include "match/LevelComplete.h"
#include "match/OutColiderWall.h"
#include "match/OutCollider.h"
#include "match/txtComboAnim.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerCollisionRule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "tests/support/ShippedScenes.h"
#include "tools/levelgen/LevelGenerator.h"

namespace {

struct LevelScene : eftest::ShippedScenesTest {
    LevelScene() { EXPECT_TRUE(world.loadSceneNow("1")); }
    ef::Entity* find(const std::string& path) { return world.findByPath(path); }
};

// World top and bottom of a box collider (unrotated about x and z in the generated arenas).
std::pair<float, float> topAndBottom(const ef::BoxCollider& box) {
    const float y = box.entity().transform().position().y + box.center().y;
    const float half = box.size().y * box.entity().transform().lossyScale().y / 2;
    return {y + half, y - half};
}

TEST_F(LevelScene, EveryEnvironmentKnocksOutAtItsBoundsAndEndsAtItsFinish) {
    for (int e = 0; e < levelgen::kEnvironmentCount; ++e) {
        SCOPED_TRACE("environment " + std::to_string(e));
        const levelgen::EnvironmentPaths paths = levelgen::environmentPaths(e);
        ef::Entity* bounds = find(paths.environment + "/OutOfBounds");
        ASSERT_NE(bounds, nullptr);
        float killTop = -1e9f, killDepth = 0.0f, wallTop = 1e9f, aboveBottom = 1e9f;
        for (int i = 0; i < bounds->childCount(); ++i) {
            ef::Entity& volume = *bounds->child(i);
            const auto* box = volume.getComponent<ef::BoxCollider>();
            ASSERT_NE(box, nullptr) << volume.name();
            // Solid volumes end the player's fall; trigger walls only take enemies.
            EXPECT_EQ(volume.getComponent<OutCollider>() != nullptr, !box->isTrigger()) << volume.name();
            EXPECT_EQ(volume.getComponent<OutColiderWall>() != nullptr, box->isTrigger()) << volume.name();
            EXPECT_FALSE(box->isWalkable()) << volume.name() << ": navigation meshes must leave it out";
            if (volume.name().starts_with("Wall")) wallTop = std::min(wallTop, topAndBottom(*box).first);
            if (volume.name() == "Above") aboveBottom = topAndBottom(*box).second;
            if (volume.name() == "Below") {
                killTop = topAndBottom(*box).first;
                killDepth = box->size().y;
            }
        }
        EXPECT_GE(killDepth, 40.0f) << "a falling body cannot step through it";
        EXPECT_GE(wallTop, aboveBottom)
            << "nothing thrown high leaves between the walls and the block overhead";
        EXPECT_NE(find(paths.finish)->getComponent<LevelComplete>(), nullptr);

        // Every walkable top is at height 0, or a step of a few centimetres below it where slabs overlap;
        // anything standing on the floor is too tall to climb. The kill block lies under the slabs, close
        // enough that debris thrown up from it clears the rim. Each zone's floor (not counting what stands
        // on it) is one collider, however many slabs show it.
        ef::Entity* arena = find(paths.environment + "/Arena");
        float lowestSlab = 0.0f;
        int floors[2] = {0, 0};
        for (int i = 0; i < arena->childCount(); ++i) {
            const ef::Entity& piece = *arena->child(i);
            const auto* collider = piece.getComponent<ef::Collider>();
            ASSERT_NE(collider, nullptr) << piece.name();
            const ef::Aabb bounds = collider->worldBounds();
            if (bounds.min.y < -0.01f) {
                EXPECT_LE(bounds.max.y, 1e-4f) << piece.name();
                EXPECT_GE(bounds.max.y, -0.05f) << piece.name();
                lowestSlab = std::min(lowestSlab, bounds.min.y);
                // Zone pieces are named after their zone ("AFloor", "BPillar0"); connectors are not
                // ("Bridge").
                const std::string& name = piece.name();
                const bool zonePiece = name.size() > 1 && (name[0] == 'A' || name[0] == 'B') &&
                                       std::isupper(static_cast<unsigned char>(name[1]));
                if (zonePiece) ++floors[name[0] == 'A' ? 0 : 1];
            } else {
                EXPECT_GE(bounds.max.y, 2.0f) << piece.name();
            }
        }
        EXPECT_EQ(floors[0], 1);
        EXPECT_EQ(floors[1], 1);
        EXPECT_LT(killTop, lowestSlab);
        EXPECT_GE(killTop, -2.0f);
    }
}

TEST_F(LevelScene, DebrisPraiseAndEndScreensAreBound) {
    const GamePlay* play = find("/Level")->getComponent<GamePlay>();
    ASSERT_NE(play, nullptr);
    EXPECT_NE(play->ZombiePieces, nullptr);
    EXPECT_NE(play->bigZombiePieces, nullptr);
    // Debris pieces fall through each other, and touch everything else.
    const int debris = ef::layerFromName("Debris").value();
    EXPECT_NE(find("/Level")->getComponent<ef::LayerCollisionRule>(), nullptr);
    const ef::PhysicsWorld& physics = world.module<ef::PhysicsWorld>();
    EXPECT_FALSE(physics.layersCollide(debris, debris));
    EXPECT_TRUE(physics.layersCollide(debris, ef::layerFromName("Ground").value()));
    EXPECT_TRUE(physics.layersCollide(debris, ef::layerFromName("Enemy").value()));
    ASSERT_NE(play->IncentiveText.get(), nullptr);
    ASSERT_GE(play->IncentiveText->childCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(play->IncentiveText->child(i)->getComponent<txtComboAnim>(), nullptr);
    ASSERT_EQ(play->RatingStar.size(), 3u);
    for (const auto& star : play->RatingStar) {
        ASSERT_NE(star.get(), nullptr);
        EXPECT_EQ(star->imageType, ef::ImageType::Filled);
        EXPECT_EQ(star->fillAmount(), 0.0f) << "the stars fill from empty";
    }
    EXPECT_NE(play->Txt_Perentage.get(), nullptr);
    EXPECT_NE(play->Txt_TotalCoins.get(), nullptr);

    struct Bound {
        const char* path;
        const char* operation;
        int argument;  // -1: none
    };
    const Bound buttons[] = {
        {"/Canvas/Result/Next", "NextLevel", -1},        {"/Canvas/Result/Menu", "MainMenu", -1},
        {"/Canvas/Failed/Restart", "RestartLevel", -1},  {"/Canvas/Failed/Menu", "MainMenu", -1},
        {"/Canvas/SkinUnlock/Claim", "ClaimButton", -1}, {"/Canvas/ToolUnlock/Claim", "ClaimTool", -1},
        {"/Canvas/Rate/RateNow", "RatingApp1", 0},       {"/Canvas/Rate/Never", "RatingApp1", 1},
        {"/Canvas/Rate/Later", "CloseRatingWindow", -1},
    };
    for (const Bound& b : buttons) {
        SCOPED_TRACE(b.path);
        ef::Entity* entity = find(b.path);
        ASSERT_NE(entity, nullptr);
        const ef::Button* button = entity->getComponent<ef::Button>();
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(button->onPress.size(), 1u);
        EXPECT_EQ(button->onPress[0].operation, b.operation);
        EXPECT_EQ(button->onPress[0].target.get(), play);
        if (b.argument >= 0) {
            const int* argument = std::get_if<int>(&button->onPress[0].argument);
            ASSERT_NE(argument, nullptr);
            EXPECT_EQ(*argument, b.argument);
        }
    }
    // The stick goes with the in-play panel, which every end screen puts away: no press reaches it then.
    const ef::Entity* stick = find("/Canvas/InPlay/Joystick");
    ASSERT_NE(stick, nullptr);
    EXPECT_NE(stick->getComponent<ef::Joystick>(), nullptr);
}

}  // namespace
