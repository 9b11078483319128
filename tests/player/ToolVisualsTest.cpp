// The tool's fever look: the material swap with its effect object, the glow tween and the texture scroll.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "player/TextureAnimation.h"
#include "player/ToolProperties.h"

namespace {

// These tests drive a tool's two look components directly, with no scene file. Each test gets a
// fresh world, tool entity and three materials, then adds the component it needs and sets its
// fields by hand. The material swap shows as soon as the call returns, so those tests never step
// the world. The glow tween and the texture scroll are moved on by world steps, so those tests
// step first and then read the values back from the material.
struct ToolVisualsTest : ::testing::Test {
    ef::World world;
    ef::Entity& tool = world.createEntity("tool");
    std::shared_ptr<ef::Material> normal = std::make_shared<ef::Material>("tool");
    std::shared_ptr<ef::Material> fever = std::make_shared<ef::Material>("tool-glow");
    std::shared_ptr<ef::Material> glow = std::make_shared<ef::Material>("tool-glow");
};

TEST_F(ToolVisualsTest, FeverLookSwapsMaterialAndEffectAndSwapsBack) {
    auto& mesh = tool.addComponent<ef::MeshRenderer>();
    mesh.setSharedMaterial(normal);
    ef::Entity& effect = world.createEntity("sfx", &tool);
    // Hidden beforehand, so finding it active later proves that ChangeMat() switched it on.
    effect.setActive(false);
    auto& props = tool.addComponent<ToolProperties>();
    props.Mats = {normal, fever};
    props._mesh = &mesh;
    props.FevarBarsfx = &effect;

    props.ChangeMat();
    EXPECT_EQ(mesh.sharedMaterial(), fever);
    EXPECT_TRUE(effect.activeSelf());

    props.ChangeMatReverse();
    EXPECT_EQ(mesh.sharedMaterial(), normal);
    EXPECT_FALSE(effect.activeSelf());
}

TEST_F(ToolVisualsTest, FeverLookWithTooFewMaterialsKeepsTheMeshAndStillShowsTheEffect) {
    auto& mesh = tool.addComponent<ef::MeshRenderer>();
    mesh.setSharedMaterial(normal);
    ef::Entity& effect = world.createEntity("sfx", &tool);
    auto& props = tool.addComponent<ToolProperties>();
    // With one entry there is no second material to swap to; the effect must not depend on that
    // swap.
    props.Mats = {normal};
    props._mesh = &mesh;
    props.FevarBarsfx = &effect;

    props.ChangeMat();
    EXPECT_EQ(mesh.sharedMaterial(), normal);
    EXPECT_TRUE(effect.activeSelf());
}

TEST_F(ToolVisualsTest, UpdateTextureTweensCutOffLinearlyOverHalfASecond) {
    auto& anim = tool.addComponent<TextureAnimation>();
    anim.mat = glow;
    world.step(0.1f);  // first frame: the glow starts at 0
    EXPECT_EQ(glow->getFloat("_CutOff"), 0.0f);
    // Set after the first frame, because that frame clears the glow and would overwrite a value
    // set earlier.
    glow->setFloat("_CutOff", 0.2f);

    anim.UpdateTexture(0.9f);
    std::vector<float> seen;
    // Seven frames cover the start value, five increments of (0.9 - 0.2) / 5 = 0.14, and one more
    // frame to show the value then holds.
    for (int frame = 0; frame < 7; ++frame) {
        world.step(0.1f);
        seen.push_back(glow->getFloat("_CutOff"));
    }
    // Starting outside a frame: the start value comes in the next frame, then 0.14 per 0.1 s.
    const float expected[] = {0.2f, 0.34f, 0.48f, 0.62f, 0.76f, 0.9f, 0.9f};
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-5f) << "frame " << i;
    // Exact, unlike the checks above: the finished tween leaves the target itself, not a sum with
    // rounding error.
    EXPECT_EQ(glow->getFloat("_CutOff"), 0.9f);

    anim.MakeitOne();
    EXPECT_EQ(glow->getFloat("_CutOff"), 0.0f);
}

TEST_F(ToolVisualsTest, UpdateTextureAboveOneIsKeptAndTheLastStartedTweenWins) {
    auto& anim = tool.addComponent<TextureAnimation>();
    anim.mat = glow;
    world.step(0.1f);
    anim.UpdateTexture(0.5f);
    world.step(0.25f);
    // The first tween, half a second long, is still unfinished after 0.25 s, so the two overlap
    // here. Ten more frames outlast both, and a result of 0.5 would mean the older one wrote last.
    anim.UpdateTexture(2.2f);  // a full meter with the launcher
    world.stepFrames(10, 0.1f);
    EXPECT_FLOAT_EQ(glow->getFloat("_CutOff"), 2.2f);
}

TEST_F(ToolVisualsTest, TextureScrollsAlongVOnlyWithPhysicsSteps) {
    auto& anim = tool.addComponent<TextureAnimation>();
    anim.mat = glow;
    anim.animationSpeed = 0.5f;
    // A start offset other than zero shows that the scroll sets the offset and does not add to it:
    // x goes to 0, and y ends at 0.5 * 2 s = 1.0, not 1.3.
    glow->mainTextureOffset = ef::Vec2(0.3f, 0.3f);
    world.stepFrames(100, 0.02f);  // two seconds, one physics step per frame
    EXPECT_EQ(glow->mainTextureOffset.x, 0.0f);
    EXPECT_NEAR(glow->mainTextureOffset.y, 1.0f, 1e-4f);
    EXPECT_EQ(glow->getFloat("_CutOff"), 0.0f) << "the glow is cleared before the first frame";
}

}  // namespace
