// Coin pickups: what touches a coin, where the flying coin starts, and the timing of the chain that
// raises the level's coin count.

#include <gtest/gtest.h>

#include <memory>

#include "match/GamePlay.h"
#include "meta/Coin.h"
#include "meta/CollectCoinEffect.h"
#include "platform/core/Contact.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/Bullet.h"
#include "state/MatchState.h"

namespace {

// Lets the physics deliver touches between a coin and an overlapping collider, then follows the
// pickup through CollectCoinEffect to the level's LevelCoins and the counter label. CoinArena
// builds the camera, canvas, icon, counter, an inactive level and the effect. A test places a coin
// and a toucher, steps until the coin's Ref goes empty, and from there measures frames, positions
// or the number of copies under the icon. Other cases cover touches that must not count and an
// effect destroyed before its chain ends.
const ef::Vec2 kIconPlace{200.0f, 300.0f};  // the icon's anchored position from the canvas centre

struct CoinArena : ::testing::Test {
    CoinArena() {
        world.module<ef::PhysicsWorld>().setGravity(ef::Vec3(0.0f));
        ef::Entity& cameraEntity = world.createEntity("Main Camera");
        cameraEntity.setTag(ef::Camera::kMainCameraTag);
        cameraEntity.transform().setPosition({0, 0, -10});
        camera = &cameraEntity.addComponent<ef::Camera>();

        ef::Entity& canvas = world.createEntity("Canvas");
        canvas.addComponent<ef::Canvas>();
        auto& canvasRect = canvas.addComponent<ef::RectTransform>();
        // Anchors at 0 and 1 with no extra size stretch the canvas over the whole screen, so
        // expected places can be worked out from the screen size.
        canvasRect.anchorMin = ef::Vec2(0.0f);
        canvasRect.anchorMax = ef::Vec2(1.0f);
        canvasRect.sizeDelta = ef::Vec2(0.0f);
        ef::Entity& iconEntity = world.createEntity("CoinIcon", &canvas);
        icon = &iconEntity.addComponent<ef::RectTransform>();
        icon->anchoredPosition = kIconPlace;
        iconEntity.addComponent<ef::Image>();
        ef::Entity& counterEntity = world.createEntity("CoinCounter", &canvas);
        counterEntity.addComponent<ef::RectTransform>();
        counter = &counterEntity.addComponent<ef::Text>();
        counter->text = "0";

        ef::Entity& level = world.createEntity("Level");
        level.setActive(false);  // the level flow itself is not under test
        play = &level.addComponent<GamePlay>();
        // Registered by hand because the level is inactive; this is the GamePlay whose LevelCoins
        // the tests watch.
        MatchState::of(world).setInstance(*play);

        effect = &world.createEntity("CoinEffect").addComponent<CollectCoinEffect>();
        effect->coinIcon = icon;
        effect->coinCounterText = counter;
        effect->targetCanvas = &canvas;
        // The copy is created under the parent it is handed. The tests find it as a child of the
        // icon, so the icon's child count is the number of coins in flight.
        effect->coinAnimatedPrefab = std::make_shared<ef::CodePrefab>(
            "FlyingCoin", [](ef::World& w, ef::Entity* parent) -> ef::Entity& {
                ef::Entity& e = w.createEntity("FlyingCoin", parent);
                e.addComponent<ef::RectTransform>();
                e.addComponent<ef::Image>();
                return e;
            });
    }

    ef::Entity& coinAt(ef::Vec3 position) {
        ef::Entity& e = world.createEntity("Coin");
        e.transform().setPosition(position);
        // The batch lasts until the function returns, so the collider, its trigger flag and the
        // Coin belong to one construction.
        ef::World::ConstructionBatch batch(world);
        e.addComponent<ef::SphereCollider>().setTrigger(true);
        e.addComponent<Coin>();
        return e;
    }
    // A moving collider (kinematic, like a carried tool) overlapping `position`.
    ef::Entity& toucherAt(ef::Vec3 position, const char* tag, bool missile = false) {
        ef::Entity& e = world.createEntity(tag);
        e.setTag(tag);
        e.transform().setPosition(position);
        ef::World::ConstructionBatch batch(world);
        e.addComponent<ef::SphereCollider>().setRadius(0.3f);
        // The coin has no rigid body, so the toucher brings the one in the pair; being kinematic,
        // it stays where it was put.
        e.addComponent<ef::Rigidbody>().setKinematic(true);
        // The missile keeps the same tag as a tool, so the Bullet's weapon type is what sets the
        // two apart.
        if (missile) e.addComponent<Bullet>()._typeweapon = Bullet::TypeofWeapon::Missle;
        return e;
    }
    // Steps until `coin` is gone (it disappears at the end of the frame it was touched in); false if it
    // stays for half a second.
    bool stepUntilGone(const ef::Ref<ef::Entity>& coin) {
        // The Ref turns false when its entity is gone, which ends the loop early; 30 frames are
        // the half second.
        for (int i = 0; i < 30 && coin; ++i) world.step();
        return !coin;
    }
    // Frames from now until the count reaches `count` (at most 5 s).
    int framesUntilCount(int count) {
        int frames = 0;
        // Returns 0 if the count is already there. After a timeout it returns 300, which the
        // callers' timing checks reject.
        while (play->LevelCoins < count && frames < 300) {
            world.step();
            ++frames;
        }
        return frames;
    }

    ef::World world;
    ef::Camera* camera = nullptr;
    ef::RectTransform* icon = nullptr;
    ef::Text* counter = nullptr;
    GamePlay* play = nullptr;
    CollectCoinEffect* effect = nullptr;
};

constexpr float kFrame = 1.0f / 60.0f;

TEST_F(CoinArena, ToolTouchCountsOneCoinAfterTheFlightAndBothPunches) {
    for (const float duration : {1.0f, 0.5f}) {
        SCOPED_TRACE(duration);
        effect->Animationduration = duration;
        // The count carries over from the first duration to the second, so each pass compares with
        // its own start.
        const int before = play->LevelCoins;
        const ef::Ref<ef::Entity> coin = &coinAt({0, 0, 0});
        const ef::Ref<ef::Entity> tool = &toucherAt({0.2f, 0, 0}, "Weapon");
        ASSERT_TRUE(stepUntilGone(coin));
        ASSERT_EQ(icon->entity().childCount(), 1) << "the flying coin is on its way";
        const int frames = framesUntilCount(before + 1);
        // The 0.6 s after the flight does not scale with the duration: 1 s gives 1.6 s or 96
        // frames, 0.5 s gives 1.1 s or 66. Half a frame of tolerance leaves room for a single
        // frame count.
        EXPECT_NEAR(frames * kFrame, duration + 0.6f, 0.5f * kFrame);
        EXPECT_EQ(counter->text, std::to_string(before + 1));
        EXPECT_EQ(icon->entity().childCount(), 0) << "the flying coin is gone";
        EXPECT_EQ(icon->transform().localScale(), ef::Vec3(1.0f));
        EXPECT_EQ(counter->transform().localScale(), ef::Vec3(1.0f));
        // Removed so that the next pass has one tool at this spot; the extra second would reveal a
        // late second count.
        world.destroy(*tool);
        world.stepSeconds(1.0f);
        EXPECT_EQ(play->LevelCoins, before + 1) << "one touch, one coin";
    }
}

TEST_F(CoinArena, TwoToolCollidersTouchingInOneStepCountTheCoinOnce) {
    // The second tool piece (or a later physics step of the same frame) must not collect it again.
    const ef::Ref<ef::Entity> coin = &coinAt({0, 0, 0});
    toucherAt({0.2f, 0, 0}, "Weapon");
    toucherAt({-0.2f, 0, 0}, "Weapon");
    ASSERT_TRUE(stepUntilGone(coin));
    EXPECT_EQ(icon->entity().childCount(), 1) << "one flying coin";
    world.stepSeconds(2.0f);
    EXPECT_EQ(play->LevelCoins, 1);
}

TEST_F(CoinArena, ACoinTouchedAgainBeforeItGoesIsNotCollectedAgain) {
    // Until the end of the frame the coin is still there: a second touch (another hook, a later step)
    // must find it collected.
    ef::Entity& coin = coinAt({0, 0, 0});
    ef::Entity& tool = toucherAt({5.0f, 0, 0}, "Weapon");
    const ef::Contact touch{&tool, tool.getComponent<ef::SphereCollider>(), ef::Vec3(0.0f), ef::Vec3(0.0f)};
    coin.getComponent<Coin>()->onTriggerBegin(touch);
    coin.getComponent<Coin>()->onContactBegin(touch);
    world.stepSeconds(2.0f);
    EXPECT_EQ(play->LevelCoins, 1);
}

TEST_F(CoinArena, DefaultFlightIsOneSecondEasedIn) {
    EXPECT_FLOAT_EQ(effect->Animationduration, 1.0f);
    EXPECT_EQ(effect->AnimationEase, ef::Ease::InQuad);
    const ef::Ref<ef::Entity> coin = &coinAt({0, 0, 0});
    toucherAt({0.2f, 0, 0}, "Weapon");
    ASSERT_TRUE(stepUntilGone(coin));
    const ef::Vec2 start = icon->entity().child(0)->getComponent<ef::RectTransform>()->anchoredPosition;
    world.stepFrames(30);  // half the flight: an eased-in flight has covered a quarter of the way
    const ef::Vec2 halfway = icon->entity().child(0)->getComponent<ef::RectTransform>()->anchoredPosition;
    // The copy is a child of the icon, so it flies towards position 0. Half way through, the ease
    // has covered 0.5 * 0.5 = 0.25 of the path, and 0.75 of the offset is left.
    EXPECT_NEAR(halfway.x, start.x * 0.75f, 1.0f);
    EXPECT_NEAR(halfway.y, start.y * 0.75f, 1.0f);
}

TEST_F(CoinArena, FlyingCoinStartsWhereTheMainCameraSawTheCoin) {
    // No camera set on the effect: the main camera places the copy. The coin sits to the right of the
    // centre of the view and a little up.
    ASSERT_FALSE(effect->_targetCamera);
    const ef::Vec3 coinPlace{1.5f, 1.0f, 0.0f};
    const ef::Vec3 viewport = camera->worldToViewportPoint(coinPlace);
    const ef::Vec2 screen = world.input().screenSize();  // canvas units at scale 1
    // Viewport coordinates run from 0 to 1 with the centre at 0.5, so on a screen 1000 wide a
    // viewport x of 0.75 lies 250 right of the centre.
    const ef::Vec2 onCanvas{(viewport.x - 0.5f) * screen.x, (viewport.y - 0.5f) * screen.y};

    const ef::Ref<ef::Entity> coin = &coinAt(coinPlace);
    toucherAt(coinPlace + ef::Vec3(0.2f, 0, 0), "Weapon");
    ASSERT_TRUE(stepUntilGone(coin));
    // The effect has filled in the camera it was missing.
    ASSERT_EQ(effect->_targetCamera.get(), camera);
    ef::Entity* flying = icon->entity().child(0);
    ASSERT_NE(flying, nullptr);
    auto* rect = flying->getComponent<ef::RectTransform>();
    EXPECT_EQ(rect->anchorMin, ef::Vec2(0.5f));
    EXPECT_EQ(rect->anchorMax, ef::Vec2(0.5f));
    // The position is relative to the icon, so the icon's own place is taken off: 250 on the
    // canvas becomes 50.
    EXPECT_NEAR(rect->anchoredPosition.x, onCanvas.x - kIconPlace.x, 0.5f);
    EXPECT_NEAR(rect->anchoredPosition.y, onCanvas.y - kIconPlace.y, 0.5f);
}

TEST_F(CoinArena, TwoCoinsInOneFrameAddTwoTogether) {
    const ef::Ref<ef::Entity> a = &coinAt({0, 0, 0});
    const ef::Ref<ef::Entity> b = &coinAt({0.4f, 0, 0});
    // Midway between the coins, 0.2 from each centre and so within the toucher's radius of 0.3.
    toucherAt({0.2f, 0, 0}, "Weapon");
    ASSERT_TRUE(stepUntilGone(a));
    EXPECT_FALSE(b) << "both went in the same frame";
    EXPECT_EQ(icon->entity().childCount(), 2);
    const int frames = framesUntilCount(2);
    // Two coins take as long as one, 1.6 s, so the chains run side by side and do not queue.
    EXPECT_NEAR(frames * kFrame, 1.6f, 0.5f * kFrame);
    EXPECT_EQ(play->LevelCoins, 2) << "both chains end in the same frame";
    EXPECT_EQ(counter->text, "2");
}

TEST_F(CoinArena, MissileIsDestroyedAndTheCoinStays) {
    const ef::Ref<ef::Entity> coin = &coinAt({0, 0, 0});
    const ef::Ref<ef::Entity> missile = &toucherAt({0.2f, 0, 0}, "Weapon", true);
    world.stepSeconds(0.1f);
    EXPECT_FALSE(missile);
    EXPECT_TRUE(coin);
    // Longer than the 1.6 s of a whole chain, so a pickup started by mistake would have been
    // counted by now.
    world.stepSeconds(2.0f);
    EXPECT_EQ(play->LevelCoins, 0);
    EXPECT_EQ(icon->entity().childCount(), 0);
}

TEST_F(CoinArena, EnemyTouchDoesNothing) {
    const ef::Ref<ef::Entity> coin = &coinAt({0, 0, 0});
    const ef::Ref<ef::Entity> enemy = &toucherAt({0.2f, 0, 0}, "Enemy");
    world.stepSeconds(2.0f);
    EXPECT_TRUE(coin);
    EXPECT_TRUE(enemy);
    EXPECT_EQ(play->LevelCoins, 0);
}

TEST_F(CoinArena, LeavingTheLevelBeforeTheChainEndsCountsNothing) {
    const ef::Ref<ef::Entity> coin = &coinAt({0, 0, 0});
    toucherAt({0.2f, 0, 0}, "Weapon");
    ASSERT_TRUE(stepUntilGone(coin));
    // The chain would end at 1.6 s, so the effect is destroyed with about half a second to go.
    // GamePlay is still alive, yet the count must not rise.
    world.stepSeconds(1.1f);  // the flight is over, the punches are running
    world.destroy(effect->entity());
    world.stepSeconds(1.0f);
    EXPECT_EQ(play->LevelCoins, 0);
}

}  // namespace
