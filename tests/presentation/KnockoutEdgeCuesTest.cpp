// Knock-out cues at the screen edge: a knock-out out of view gets a cue on the edge it went past (where an
// off-screen marker's arrow would be drawn, hand-computed on a 540 × 960 screen) with its "+1" inward, one
// behind the camera goes past the bottom edge, one in view gets none; the cue pops, fades and removes
// itself; the debris of a knock-out asks for it.

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Prefab.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/EdgeCue.h"
#include "presentation/KnockoutCueSource.h"
#include "presentation/KnockoutEdgeCues.h"

namespace {

constexpr float kWidth = 540.0f;
constexpr float kHeight = 960.0f;
constexpr float kUnit = kHeight / 14.0f;  // the marker unit a

// A main camera at the origin looking along +z (60 degrees of view), a canvas and a cue template: a burst
// image and a "+1" label under an EdgeCue.
struct CueScene {
    ef::World world;
    ef::Entity& cameraEntity = world.createEntity("Camera");
    ef::Entity& canvas = world.createEntity("Canvas");
    KnockoutEdgeCues* cues = nullptr;

    CueScene() {
        world.input().next().screenSize = {kWidth, kHeight};
        cameraEntity.setTag(ef::Camera::kMainCameraTag);
        cameraEntity.addComponent<ef::Camera>();
        canvas.addComponent<ef::Canvas>();
        canvas.addComponent<ef::RectTransform>();
        cues = &cameraEntity.addComponent<KnockoutEdgeCues>();
        cues->canvas = &canvas;
        cues->cue =
            std::make_shared<ef::CodePrefab>("Cue", [](ef::World& w, ef::Entity* parent) -> ef::Entity& {
                ef::Entity& root = w.createEntity("Cue", parent);
                root.addComponent<ef::RectTransform>();
                root.addComponent<EdgeCue>();
                ef::Entity& burst = w.createEntity("Burst", &root);
                burst.addComponent<ef::RectTransform>();
                burst.addComponent<ef::Image>().colour = {1.0f, 0.8f, 0.3f, 1.0f};
                ef::Entity& plus = w.createEntity("Plus", &root);
                plus.addComponent<ef::RectTransform>();
                ef::Text& label = plus.addComponent<ef::Text>();
                label.text = "+1";
                label.colour = ef::Vec4(1.0f);
                label.outlineColour = {0.1f, 0.1f, 0.2f, 1.0f};
                return root;
            });
        world.step();
    }

    ef::RectTransform& rectOf(ef::Entity& cue) { return *cue.getComponent<ef::RectTransform>(); }
    ef::Entity& child(ef::Entity& cue, const char* name) { return *cue.findChild(name); }
};

TEST(KnockoutEdgeCues, AKnockOutOutOfViewIsCuedOnTheEdgeItWentPast) {
    CueScene scene;
    const struct {
        const char* where;
        ef::Vec3 spot;
        ef::Vec2 anchor;  // drawing space (y down), pixels
        ef::Vec2 inward;  // the direction the "+1" sits from the burst, canvas space (y up)
    } cases[] = {
        {"far left", {-100.0f, 0.0f, 10.0f}, {0.25f * kUnit, kHeight / 2.0f}, {1.0f, 0.0f}},
        {"far right", {100.0f, 0.0f, 10.0f}, {kWidth - 0.25f * kUnit, kHeight / 2.0f}, {-1.0f, 0.0f}},
        {"high above", {0.0f, 100.0f, 10.0f}, {kWidth / 2.0f, 0.25f * kUnit}, {0.0f, -1.0f}},
        {"straight behind", {0.0f, 0.0f, -10.0f}, {kWidth / 2.0f, kHeight - 0.25f * kUnit}, {0.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        ef::Entity* cue = scene.cues->showFor(c.spot);
        ASSERT_NE(cue, nullptr);
        EXPECT_EQ(cue->parent(), &scene.canvas);
        const ef::RectTransform& rect = scene.rectOf(*cue);
        EXPECT_NEAR(rect.anchorMin.x * kWidth, c.anchor.x, 0.5f);
        EXPECT_NEAR((1.0f - rect.anchorMin.y) * kHeight, c.anchor.y, 0.5f);
        EXPECT_EQ(rect.anchorMin, rect.anchorMax);
        const ef::Vec2 label = scene.rectOf(scene.child(*cue, "Plus")).anchoredPosition;
        EXPECT_GT(glm::dot(glm::normalize(label), c.inward), 0.99f) << "the +1 sits inward of the burst";
    }
    EXPECT_EQ(scene.cues->showFor({0.0f, 0.0f, 10.0f}), nullptr) << "in view: its own dust shows it";
    EXPECT_EQ(scene.canvas.childCount(), 4);
}

TEST(KnockoutEdgeCues, ACuePopsFadesAndRemovesItself) {
    CueScene scene;
    ef::Entity* shown = scene.cues->showFor({-100.0f, 0.0f, 10.0f});
    ASSERT_NE(shown, nullptr);
    ef::Entity& cue = *shown;
    const EdgeCue& life = *cue.getComponent<EdgeCue>();
    float biggest = 0.0f;
    while (life.age() < life.popSeconds) {
        scene.world.step();
        biggest = std::max(biggest, cue.transform().localScale().x);
    }
    EXPECT_GT(biggest, 1.05f) << "it pops past full size";
    scene.world.stepSeconds(0.1f);
    EXPECT_NEAR(cue.transform().localScale().x, 1.0f, 1e-3f);
    const ef::Text& label = *scene.child(cue, "Plus").getComponent<ef::Text>();
    EXPECT_EQ(label.colour.w, 1.0f);
    const float inset = glm::length(scene.rectOf(scene.child(cue, "Plus")).anchoredPosition);

    scene.world.stepSeconds(0.45f);  // past the labels' fade point
    EXPECT_LT(label.colour.w, 1.0f);
    EXPECT_LT(label.outlineColour.w, 1.0f);
    EXPECT_LT(scene.child(cue, "Burst").getComponent<ef::Image>()->colour.w, 1.0f);
    EXPECT_GT(glm::length(scene.rectOf(scene.child(cue, "Plus")).anchoredPosition), inset) << "drifting in";

    const ef::Ref<ef::Entity> ref(cue);
    scene.world.stepSeconds(0.5f);
    EXPECT_FALSE(ref) << "gone after its seconds";
}

TEST(KnockoutEdgeCues, DebrisAsksForACueAsItBursts) {
    CueScene scene;
    ef::Entity& debris = scene.world.createEntity("debris");
    debris.transform().setPosition({-100.0f, -3.0f, 10.0f});
    debris.addComponent<KnockoutCueSource>();
    scene.world.step();
    EXPECT_EQ(scene.canvas.childCount(), 1);
}

}  // namespace
