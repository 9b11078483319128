// Off-screen markers: registration and its warnings, the enemy-count gate, visibility by renderer bounds,
// where the arrow goes (hand-computed on a 540 × 960 screen), mirroring behind the camera, and dropping
// destroyed markers.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "match/GamePlay.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/ImmediateGui.h"
#include "presentation/OffscreenMarker.h"
#include "presentation/OffscreenMarkersCameraScript.h"
#include "state/MatchState.h"

namespace {

constexpr float kWidth = 540.0f;
constexpr float kHeight = 960.0f;
// With the 960-pixel height this is about 68.57 pixels, so the 0.25 a used in the expected centres
// is about 17.14. Everything expected below scales from these three constants.
constexpr float kUnit = kHeight / 14.0f;  // the marker unit a

// One drawn arrow reduced to what the tests compare, in pixels with y growing downwards: an arrow
// at the top of the screen has its tip at y = 0. Centre and tip together give the turn as well as
// the place.
struct Arrow {
    ef::Vec2 centre;
    ef::Vec2 tip;  // middle of the image's top edge
    ef::Vec4 tint;
};

// A main camera at the origin looking along +z, the drawing pass, and a stand-in level flow whose wave
// size the test sets (its entity stays inactive, so it runs none of its level start).
struct MarkerScene {
    // Members are built in the order they are declared, and later ones use earlier ones: the
    // entities need the world, and the initialiser of play needs flow. Keep that order when adding
    // members.
    ef::World world;
    ef::ImmediateGui& gui = world.module<ef::ImmediateGui>();
    ef::Entity& cameraEntity = world.createEntity("Camera");
    ef::Entity& flow = world.createEntity("GamePlay");
    GamePlay& play = [this]() -> GamePlay& {
        // Must come before addComponent, so that the component is never on an active entity.
        flow.setActive(false);
        return flow.addComponent<GamePlay>();
    }();
    // The arrow is a / 2 long, so with its tip on a screen edge its centre lies half of that, a /
    // 4, inside. That is where the 0.25 a in the expected centres comes from.
    std::shared_ptr<ef::Texture> arrowImage = ef::Texture::solid(8, 16, ef::Vec4(1.0f));  // a / 4 by a / 2

    MarkerScene() {
        world.input().next().screenSize = {kWidth, kHeight};
        cameraEntity.setTag(ef::Camera::kMainCameraTag);
        cameraEntity.addComponent<ef::Camera>();
        MatchState::of(world).setInstance(play);
    }

    void setLiveEnemies(int count) {
        // Cleared first, so the count replaces the last one instead of adding to it; 0 leaves the
        // list empty. Every entry refers to the same flow entity, because these tests only vary
        // how many there are.
        play.listEnemy.clear();
        for (int i = 0; i < count; ++i) play.listEnemy.emplace_back(&flow);
    }

    // Places a marker at a world position. Without a renderer there are no mesh bounds to judge
    // visibility by, which is the other path the cases cover. The image and tint are set before
    // the caller steps the world, so the first pass already has them.
    ef::Entity& mark(const char* name, ef::Vec3 at, bool withRenderer) {
        ef::Entity& e = world.createEntity(name);
        e.transform().setPosition(at);
        if (withRenderer) {
            e.addComponent<ef::MeshFilter>().setSharedMesh(ef::Mesh::box());
            e.addComponent<ef::MeshRenderer>();
        }
        OffscreenMarker& marker = e.addComponent<OffscreenMarker>();
        marker.Arrow = arrowImage;
        marker.Color = {1.0f, 0.5f, 0.25f, 0.75f};
        return e;
    }

    // Null until a tracker has been added to the camera's entity, so tests assert on it before
    // reading its count.
    OffscreenMarkersCameraScript* tracker() const {
        return cameraEntity.getComponent<OffscreenMarkersCameraScript>();
    }

    // Reads back the draw commands left by the last step, taking each as one arrow, so an empty
    // result means nothing was drawn. Corners 0 and 1 are the ends of the image's top edge. For
    // the far left case they lie at x = 0 and the other two at a / 2, which gives a tip at x = 0
    // and a centre at x = a / 4, about 17.14.
    std::vector<Arrow> arrows() const {
        std::vector<Arrow> out;
        for (const ef::DrawCommand& c : gui.draw().commands()) {
            const auto& k = c.corners;
            out.push_back({(k[0] + k[1] + k[2] + k[3]) * 0.25f, (k[0] + k[1]) * 0.5f, c.tint});
        }
        return out;
    }
};

}  // namespace

TEST(OffscreenMarkers, WhereTheArrowGoes) {
    struct Case {
        const char* name;
        ef::Vec3 at;
        bool withRenderer;
        // The tint inside is left empty and not compared; the loop checks the drawn tint against
        // the colour that mark() sets.
        std::optional<Arrow> arrow;  // none: nothing drawn
    };
    const float mid = kHeight * 0.5f;
    const Case cases[] = {
        {"in view", {0.0f, 0.0f, 10.0f}, true, std::nullopt},
        {"in view without a renderer: not visible, but inside the anchor bounds",
         {0.0f, 0.0f, 10.0f},
         false,
         std::nullopt},
        {"beyond the far plane straight ahead", {0.0f, 0.0f, 1000.0f}, true, std::nullopt},
        {"far left: centre at 0.25 a, tip on the edge",
         {-100.0f, 0.0f, 10.0f},
         true,
         Arrow{{0.25f * kUnit, mid}, {0.0f, mid}, {}}},
        {"far left without a renderer",
         {-100.0f, 0.0f, 10.0f},
         false,
         Arrow{{0.25f * kUnit, mid}, {0.0f, mid}, {}}},
        {"far right", {100.0f, 0.0f, 10.0f}, true, Arrow{{kWidth - 0.25f * kUnit, mid}, {kWidth, mid}, {}}},
        {"far above",
         {0.0f, 100.0f, 10.0f},
         true,
         Arrow{{kWidth * 0.5f, 0.25f * kUnit}, {kWidth * 0.5f, 0.0f}, {}}},
        {"behind on the left: mirrored in front, so still left",
         {-3.0f, 0.0f, -10.0f},
         true,
         Arrow{{0.25f * kUnit, mid}, {0.0f, mid}, {}}},
        {"on the camera's plane to the left",
         {-3.0f, 0.0f, 0.0f},
         false,
         Arrow{{0.25f * kUnit, mid}, {0.0f, mid}, {}}},
        {"straight behind: mirrored to the centre", {0.0f, 0.0f, -10.0f}, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, so no marker from an earlier one adds an arrow.
        MarkerScene s;
        s.mark("Target", c.at, c.withRenderer);
        s.world.stepFrames(2);
        const std::vector<Arrow> drawn = s.arrows();
        if (!c.arrow) {
            EXPECT_TRUE(drawn.empty());
            // The checks below read through c.arrow, which must not be done when it is empty.
            continue;
        }
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_NEAR(drawn[0].centre.x, c.arrow->centre.x, 1e-3f);
        EXPECT_NEAR(drawn[0].centre.y, c.arrow->centre.y, 1e-3f);
        EXPECT_NEAR(drawn[0].tip.x, c.arrow->tip.x, 1e-3f);
        EXPECT_NEAR(drawn[0].tip.y, c.arrow->tip.y, 1e-3f);
        // Compared exactly, unlike the positions: these values have exact float forms, and the
        // marker's colour is expected to arrive unchanged.
        EXPECT_EQ(drawn[0].tint, ef::Vec4(1.0f, 0.5f, 0.25f, 0.75f));
    }
}

// Off the axis the mirror's depth matters: the projection, and with it the arrow's place and turn, move
// with it (far to one side they would not).
TEST(OffscreenMarkers, AnObjectBehindTheCameraGetsTheArrowOfItsMirrorImageInFront) {
    struct Case {
        const char* name;
        ef::Vec3 cameraAt, cameraEuler;
        // Only the distance along the view direction changes sign. In the second case the camera
        // looks along +x from x = 10, so a point at x = 5 is 5 behind and its mirror is at 15,
        // with y and z kept. Mirroring about the world origin instead would give -5.
        ef::Vec3 behind, mirrored;  // the mirror across the camera's plane
    };
    const Case cases[] = {
        {"up and to the left", {0, 0, 0}, {0, 0, 0}, {-2, 3, -5}, {-2, 3, 5}},
        {"a camera turned right, away from the origin", {10, 0, 0}, {0, 90, 0}, {5, 3, 2}, {15, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Arrow> drawn[2];
        // Pass 0 draws the object behind the camera and pass 1 its mirror image, each in its own
        // scene, so the two results can be compared directly.
        for (int i = 0; i < 2; ++i) {
            MarkerScene s;
            s.cameraEntity.transform().setPosition(c.cameraAt);
            s.cameraEntity.transform().setEulerAngles(c.cameraEuler);
            s.mark("Target", i == 0 ? c.behind : c.mirrored, false);
            s.world.stepFrames(2);
            drawn[i] = s.arrows();
        }
        ASSERT_EQ(drawn[0].size(), 1u);
        ASSERT_EQ(drawn[1].size(), 1u);
        EXPECT_NEAR(drawn[0][0].centre.x, drawn[1][0].centre.x, 1e-3f);
        EXPECT_NEAR(drawn[0][0].centre.y, drawn[1][0].centre.y, 1e-3f);
        EXPECT_NEAR(drawn[0][0].tip.x, drawn[1][0].tip.x, 1e-3f);
        EXPECT_NEAR(drawn[0][0].tip.y, drawn[1][0].tip.y, 1e-3f);
        // Not pinned to an edge's middle: the arrow leans towards the corner it points past.
        const ef::Vec2 lean = drawn[0][0].tip - drawn[0][0].centre;
        // An arrow pinned to the middle of the left edge would lean by about (-17.14, 0) and fail
        // the y check. Without these two checks, a pair of such arrows could match even if the
        // mirrored depth were wrong.
        EXPECT_GT(std::abs(lean.x), 1.0f);
        EXPECT_GT(std::abs(lean.y), 1.0f);
    }
}

TEST(OffscreenMarkers, MoreThanFiveEnemiesHideEveryArrow) {
    MarkerScene s;
    s.mark("Left", {-100.0f, 0.0f, 10.0f}, true);
    s.mark("Right", {100.0f, 0.0f, 10.0f}, false);
    // 6 and 5 sit on either side of the limit. The gate is closed before the first step, and one
    // step after it opens both arrows are expected, so markers added meanwhile must not be lost.
    s.setLiveEnemies(6);
    s.world.stepFrames(2);
    EXPECT_TRUE(s.arrows().empty());
    s.setLiveEnemies(5);
    s.world.step();
    EXPECT_EQ(s.arrows().size(), 2u);
}

TEST(OffscreenMarkers, DestroyedMarkersAreDroppedByThePassThatGetsPastTheGate) {
    MarkerScene s;
    ef::Entity& doomed = s.mark("Doomed", {-100.0f, 0.0f, 10.0f}, true);
    s.mark("Kept", {100.0f, 0.0f, 10.0f}, true);
    s.world.stepFrames(2);
    ASSERT_NE(s.tracker(), nullptr);
    // Shows that both were registered before the destroy, so the later counts measure removal
    // alone.
    ASSERT_EQ(s.tracker()->trackedCount(), 2u);

    // With the gate closed the pass stops before it goes through its list, so the destroyed marker
    // still counts. Opening the gate lets the next pass drop it, taking the count from 2 to 1.
    s.setLiveEnemies(6);
    s.world.destroy(doomed);
    s.world.stepFrames(2);
    EXPECT_EQ(s.tracker()->trackedCount(), 2u) << "kept until a pass reaches it";

    s.setLiveEnemies(0);
    s.world.step();
    EXPECT_EQ(s.tracker()->trackedCount(), 1u);
    ASSERT_EQ(s.arrows().size(), 1u);
    EXPECT_GT(s.arrows()[0].centre.x, kWidth * 0.5f) << "the kept one, on the right";
}

TEST(OffscreenMarkers, TrackerIsMadeOnDemandAndWarnsAboutNoCameraAndDoubleRegistration) {
    // Declared before the scene, so it captures from the scene's construction on and is destroyed
    // after it.
    ef::LogCapture log;
    MarkerScene s;
    s.cameraEntity.setActive(false);  // no main camera
    ef::Entity& early = s.mark("Early", {-100.0f, 0.0f, 10.0f}, true);
    s.world.step();
    EXPECT_EQ(log.count("OffscreenMarkersCameraScript: Couldn't find main camera."), 1);

    s.cameraEntity.setActive(true);
    ef::Entity& late = s.mark("Late", {100.0f, 0.0f, 10.0f}, true);
    s.world.stepFrames(2);
    OffscreenMarkersCameraScript* tracker = OffscreenMarkersCameraScript::Instance(s.world);
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker, s.tracker()) << "the one on the camera's object, made once";
    // Registration is tried once and not repeated when a camera appears later, so only the late
    // marker is tracked and the single arrow is on the right.
    EXPECT_EQ(tracker->trackedCount(), 1u) << "the early marker never registered";
    ASSERT_EQ(s.arrows().size(), 1u);
    EXPECT_GT(s.arrows()[0].centre.x, kWidth * 0.5f);

    // A second registration of a marker already in the list: the count must stay at 1 and a
    // warning must name the object.
    tracker->Register(*late.getComponent<OffscreenMarker>());
    EXPECT_EQ(tracker->trackedCount(), 1u);
    ASSERT_EQ(log.count("EntTrackerLib: The tracked objects list already contains Late (OffscreenMarker)"),
              1);
    for (const ef::LogEntry& entry : log.entries()) {
        // True only for messages that start with this prefix, which passes over the camera
        // warning. The count asserted above ensures that at least one entry gets here.
        if (entry.message.rfind("EntTrackerLib", 0) == 0) {
            EXPECT_EQ(entry.level, ef::LogLevel::Warning);
            EXPECT_EQ(entry.context, "Late");
        }
    }
    (void)early;
}
