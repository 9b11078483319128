// The player hidden behind a pillar shows through it as a silhouette, in the runner's screenshots of the
// shipped candy arena (environment 3, whose first zone has four pillars): the bot plays its level until a
// pillar stands between the camera and the player's chest, and the frame is drawn; then the same frame is
// drawn again on a copy of the data whose player has no silhouette. The pictures differ only inside the
// player's outline on the screen, and there they have moved towards the silhouette's pale blue.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/Bounds.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Silhouette.h"
#include "tests/support/BotLevel.h"
#include "tests/support/Picture.h"
#include "tests/support/Screenshots.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kCandyArena = 3;
constexpr int kLastFrame = 60 * 150;
constexpr float kChest = 0.9f;  // metres above the player's feet
constexpr int kChanged = 12;    // a channel differing by more than this marks a changed pixel

// Whether the segment from `from` to `to` passes through `box` (slabs).
bool crosses(ef::Vec3 from, ef::Vec3 to, const ef::Bounds& box) {
    float enter = 0.0f, leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float d = to[axis] - from[axis];
        const float low = box.min()[axis], high = box.max()[axis];
        if (std::abs(d) < 1e-6f) {
            if (from[axis] < low || from[axis] > high) return false;
            continue;
        }
        float t0 = (low - from[axis]) / d, t1 = (high - from[axis]) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

ef::Entity* player(ef::World& world) {
    return world.findByPath("/Player");
}

// Whether one of the shown arena's pillars stands between the camera and the player's chest.
bool hiddenByAPillar(ef::World& world) {
    const ef::Camera* camera = ef::Camera::main(world);
    ef::Entity* body = player(world);
    if (!camera || !body) return false;
    const ef::Vec3 eye = camera->transform().position();
    const ef::Vec3 chest = body->transform().position() + ef::Vec3(0.0f, kChest, 0.0f);
    std::vector<ef::Renderer*> renderers;
    for (const auto& root : world.roots()) root->getComponentsInChildren(renderers);
    return std::any_of(renderers.begin(), renderers.end(), [&](ef::Renderer* r) {
        return r->entity().name().find("Pillar") != std::string::npos &&
               crosses(eye, chest, r->worldBounds());
    });
}

// The player's box on the screen (pixels, x from the left, y from the top), from its renderers' corners.
struct ScreenBox {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    bool holds(int x, int y) const {
        return x >= left - 3.0f && x <= right + 3.0f && y >= top - 3.0f && y <= bottom + 3.0f;
    }
};

ScreenBox playerBox(ef::World& world) {
    ScreenBox box;
    const ef::Camera* camera = ef::Camera::main(world);
    std::vector<ef::Renderer*> renderers;
    player(world)->getComponent<ef::Silhouette>()->collectRenderers(renderers);
    for (const ef::Renderer* r : renderers) {
        const ef::Bounds b = r->worldBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const ef::Vec3 p(corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                             corner & 4 ? b.max().z : b.min().z);
            const ef::Vec3 s = camera->worldToScreenPoint(p);
            box.left = std::min(box.left, s.x);
            box.right = std::max(box.right, s.x);
            box.top = std::min(box.top, kHeight - s.y);
            box.bottom = std::max(box.bottom, kHeight - s.y);
        }
    }
    return box;
}

// Whether a pixel that was `before` and is `after` moved towards one of `targets` without overshooting.
bool movedTowardsOneOf(ef::Vec3 before, ef::Vec3 after, const std::vector<ef::Vec3>& targets) {
    const ef::Vec3 change = after - before;
    return std::any_of(targets.begin(), targets.end(), [&](ef::Vec3 target) {
        const ef::Vec3 full = target - before;
        const float fullLength = glm::length(full), changeLength = glm::length(change);
        return fullLength > 1.0f && glm::dot(change, full) > 0.85f * changeLength * fullLength &&
               changeLength <= fullLength + 8.0f;
    });
}

TEST(SilhouetteInPicture, ThePlayerShowsThroughThePillarThatHidesIt) {
    const eftest::Screenshots shots(kWidth, kHeight);
    int frame = -1;
    ScreenBox box;
    ef::Vec3 colour(0.0f);
    {
        eftest::BotLevel level(eftest::kDataFolder, kWidth, kHeight, kCandyArena);
        ASSERT_TRUE(level.loaded);
        ASSERT_NE(player(level.world), nullptr);
        const ef::Silhouette* silhouette = player(level.world)->getComponent<ef::Silhouette>();
        ASSERT_NE(silhouette, nullptr) << "the shipped player keeps itself in sight";
        colour = ef::Vec3(silhouette->colour) * 255.0f;
        while (frame < 0 && level.frame < kLastFrame) {
            level.step();
            if (!hiddenByAPillar(level.world)) continue;
            frame = level.frame;
            box = playerBox(level.world);
            ASSERT_EQ(shots.draw(level.world, "with"), "");
        }
    }
    ASSERT_GE(frame, 0) << "the bot never stood behind a pillar";
    ASSERT_EQ(eftest::drawEditedReplay(shots, "without", kCandyArena, frame, {"prefabs/player.prefab.json"},
                                       eftest::withoutRootComponents("Silhouette")),
              "");

    int changed = 0, outside = 0, towards = 0;
    eftest::forEachChangedPixel(
        shots.read("with"), shots.read("without"), kChanged,
        [&](int x, int y, const unsigned char* p, const unsigned char* q) {
            ++changed;
            if (!box.holds(x, y)) ++outside;
            if (movedTowardsOneOf(ef::Vec3(q[0], q[1], q[2]), ef::Vec3(p[0], p[1], p[2]),
                                  {colour, ef::Vec3(255.0f)}))
                ++towards;
        });
    EXPECT_GE(changed, 300) << "at frame " << frame;
    EXPECT_EQ(outside, 0) << "the silhouette changes nothing but the player's place";
    EXPECT_GE(towards * 10, changed * 9) << towards << " of " << changed << " changed pixels took its colour";
}

}  // namespace
