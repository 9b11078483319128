// A knock-out the camera does not see shows at the screen edge, in the runner's screenshots of the shipped
// level: the bot plays the first level until a knock-out's cue has popped in, and the frame is drawn; then
// the same frame is drawn again on a copy of the data whose debris asks for no cue. The pictures differ only
// inside the cue, which sits on a screen edge and shows its burst's gold and its white "+1".

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/Rect.h"
#include "platform/ui/RectTransform.h"
#include "presentation/EdgeCue.h"
#include "tests/support/BotLevel.h"
#include "tests/support/Picture.h"
#include "tests/support/Screenshots.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kLastFrame = 60 * 120;
constexpr float kPopped = 0.25f;  // seconds: the cue has popped in and shows at full strength
constexpr int kChanged = 24;      // a channel differing by more than this marks a changed pixel
const std::vector<std::string> kDebris = {"prefabs/debris.prefab.json", "prefabs/debris_big.prefab.json"};

// Screen boxes (pixels, origin bottom-left) of every element of the live cues.
std::vector<ef::Rect> cueBoxes(ef::World& world) {
    std::vector<ef::Rect> boxes;
    std::vector<EdgeCue*> cues;
    for (const auto& root : world.roots()) root->getComponentsInChildren(cues);
    for (EdgeCue* cue : cues) {
        std::vector<ef::RectTransform*> rects;
        cue->entity().getComponentsInChildren(rects);
        for (ef::RectTransform* rect : rects) {
            const auto corners = rect->screenCorners();
            ef::Vec2 low(corners[0]), high(corners[0]);
            for (const ef::Vec3& c : corners) {
                low = glm::min(low, ef::Vec2(c));
                high = glm::max(high, ef::Vec2(c));
            }
            boxes.push_back({low.x, low.y, high.x - low.x, high.y - low.y});
        }
    }
    return boxes;
}

float youngestCueAge(ef::World& world) {
    std::vector<EdgeCue*> cues;
    for (const auto& root : world.roots()) root->getComponentsInChildren(cues);
    float youngest = -1.0f;
    for (const EdgeCue* cue : cues) youngest = youngest < 0.0f ? cue->age() : std::min(youngest, cue->age());
    return youngest;
}

bool inside(const std::vector<ef::Rect>& boxes, int x, int yFromTop) {
    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(kHeight - yFromTop) - 0.5f;
    return std::any_of(boxes.begin(), boxes.end(), [&](const ef::Rect& b) {
        return px >= b.x - 2.0f && px <= b.x + b.width + 2.0f && py >= b.y - 2.0f &&
               py <= b.y + b.height + 2.0f;
    });
}

TEST(KnockoutCueInPicture, AKnockOutOutOfViewShowsItsCueOnTheEdge) {
    const eftest::Screenshots shots(kWidth, kHeight);
    int frame = -1;
    std::vector<ef::Rect> boxes;
    {
        eftest::BotLevel level(eftest::kDataFolder, kWidth, kHeight);
        ASSERT_TRUE(level.loaded);
        while (frame < 0 && level.frame < kLastFrame) {
            level.step();
            if (youngestCueAge(level.world) < kPopped) continue;
            frame = level.frame;
            boxes = cueBoxes(level.world);
            ASSERT_EQ(shots.draw(level.world, "with"), "");
        }
    }
    ASSERT_GE(frame, 0) << "no knock-out of the bot's level was out of view";
    ASSERT_EQ(eftest::drawEditedReplay(shots, "without", 0, frame, kDebris,
                                       eftest::withoutRootComponents("KnockoutCueSource"),
                                       [](ef::World& world) { EXPECT_TRUE(cueBoxes(world).empty()); }),
              "");

    int changed = 0, outside = 0, gold = 0, white = 0, nearAnEdge = 0;
    const int band = kHeight / 14 / 2;  // half a marker unit from the screen's edge
    eftest::forEachChangedPixel(shots.read("with"), shots.read("without"), kChanged,
                                [&](int x, int y, const unsigned char* p, const unsigned char* /*q*/) {
                                    ++changed;
                                    if (!inside(boxes, x, y)) ++outside;
                                    if (p[0] > 200 && p[1] > 150 && p[1] < 230 && p[2] < 140) ++gold;
                                    if (p[0] > 235 && p[1] > 235 && p[2] > 235) ++white;
                                    if (x < band || y < band || x >= kWidth - band || y >= kHeight - band)
                                        ++nearAnEdge;
                                });
    EXPECT_GE(changed, 800) << "at frame " << frame;
    EXPECT_EQ(outside, 0) << "the cue changes nothing but its own place";
    EXPECT_GE(gold, 300) << "the burst's gold";
    EXPECT_GE(white, 60) << "the white +1";
    EXPECT_GE(nearAnEdge, 100) << "it sits on the screen's edge";
}

}  // namespace
