// What the interface's look rests on: nine-slicing, the greyed look of disabled buttons and their press
// pop, and the measure of the fonts that labels name (headless).

#include <gtest/gtest.h>

#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/FontFace.h"
#include "platform/ui/NineSlice.h"
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/FailureText.h"

namespace {

using eftest::UiWorld;

TEST(NineSlice, CornersKeepTheirSizeAndTooSmallRectsShrinkTheBorders) {
    const struct {
        ef::Rect rect;
        ef::Vec4 border;      // left, bottom, right, top
        ef::Vec2 bottomLeft;  // size of the bottom-left piece
        ef::Vec2 centre;      // size of the centre piece
    } cases[] = {
        {{0, 0, 300, 100}, {30, 20, 30, 20}, {30, 20}, {240, 60}},
        {{10, 10, 40, 30}, {30, 20, 10, 20}, {30, 15}, {0, 0}},  // too narrow and too low: 3:1 and 1:1 shares
    };
    const ef::Rect uv{0.25f, 0.5f, 0.5f, 0.5f};
    const ef::Vec4 uvBorder{0.1f, 0.05f, 0.1f, 0.05f};
    for (const auto& c : cases) {
        const auto pieces = ef::nineSlice(c.rect, c.border, uv, uvBorder);
        EXPECT_EQ(pieces[0].position.size(), c.bottomLeft);
        EXPECT_EQ(pieces[4].position.size(), c.centre);
        // The pieces tile the rectangle exactly.
        float area = 0.0f;
        for (const ef::SlicePiece& p : pieces) area += p.position.width * p.position.height;
        EXPECT_FLOAT_EQ(area, c.rect.width * c.rect.height);
        EXPECT_EQ(pieces[0].position.min(), c.rect.min());
        EXPECT_EQ(pieces[8].position.max(), c.rect.max());
    }
    // The bottom-left piece shows the sprite's bottom-left corner (uv runs down from the top-left); the
    // top-right piece its top-right corner.
    const auto pieces = ef::nineSlice({0, 0, 300, 100}, {30, 20, 30, 20}, uv, uvBorder);
    EXPECT_FLOAT_EQ(pieces[0].uv.x, 0.25f);
    EXPECT_FLOAT_EQ(pieces[0].uv.y + pieces[0].uv.height, 1.0f);
    EXPECT_FLOAT_EQ(pieces[0].uv.height, 0.05f);
    EXPECT_FLOAT_EQ(pieces[8].uv.x + pieces[8].uv.width, 0.75f);
    EXPECT_FLOAT_EQ(pieces[8].uv.y, 0.5f);
}

TEST(NineSlice, EachCornerTakesItsOwnBorders) {
    // Four different borders, in the rectangle and in the texture: a border read from the wrong side
    // shows in the size of some corner.
    const ef::Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    const auto pieces = ef::nineSlice({0, 0, 300, 100}, {10, 20, 40, 30}, uv, {0.02f, 0.04f, 0.08f, 0.06f});
    const struct {
        std::size_t piece;
        ef::Vec2 size;
        ef::Vec2 uvSize;
    } corners[] = {
        {0, {10, 20}, {0.02f, 0.04f}},  // bottom-left
        {2, {40, 20}, {0.08f, 0.04f}},  // bottom-right
        {6, {10, 30}, {0.02f, 0.06f}},  // top-left
        {8, {40, 30}, {0.08f, 0.06f}},  // top-right
    };
    for (const auto& c : corners) {
        SCOPED_TRACE(c.piece);
        EXPECT_EQ(pieces[c.piece].position.size(), c.size);
        EXPECT_NEAR(pieces[c.piece].uv.width, c.uvSize.x, 1e-6f);
        EXPECT_NEAR(pieces[c.piece].uv.height, c.uvSize.y, 1e-6f);
    }
    EXPECT_FLOAT_EQ(pieces[6].uv.y, 0.0f) << "the top row shows the texture's top";
}

TEST(DisabledButton, ItAndEverythingOnItIsGreyedAndItNeitherPopsNorCalls) {
    UiWorld ui;
    ef::Button& button = ui.element("button", {0, 0}, {200, 100}).entity().addComponent<ef::Button>();
    ef::Entity& label = ui.element("label", {0, 0}, {100, 50}, &button.entity()).entity();
    ef::Entity& beside = ui.element("beside", {0, 0}, {100, 50}).entity();
    EXPECT_FALSE(ef::drawnDisabled(label));
    button.interactable = false;
    EXPECT_TRUE(ef::drawnDisabled(button.entity()));
    EXPECT_TRUE(ef::drawnDisabled(label));
    EXPECT_FALSE(ef::drawnDisabled(beside));

    // 40% of the saturation around the colour's luminance, 55% of its alpha: a grey keeps its value.
    const ef::Vec4 green = ef::disabledColour({0.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_NEAR(green.x, 0.7152f * 0.6f, 1e-4f);
    EXPECT_NEAR(green.y, 0.7152f + (1.0f - 0.7152f) * 0.4f, 1e-4f);
    EXPECT_NEAR(green.w, 0.55f, 1e-6f);
    const ef::Vec4 grey = ef::disabledColour({0.5f, 0.5f, 0.5f, 0.8f});
    EXPECT_NEAR(grey.x, 0.5f, 1e-5f);
    EXPECT_NEAR(grey.w, 0.44f, 1e-6f);

    EXPECT_FALSE(button.press());
    ui.world.step();
    EXPECT_EQ(button.transform().localScale(), ef::Vec3(1.0f)) << "a disabled button does not pop";
}

TEST(ButtonPop, APressSwellsTheButtonAndItSettlesBackToItsScale) {
    UiWorld ui;
    ef::Button& button = ui.element("button", {0, 0}, {200, 100}).entity().addComponent<ef::Button>();
    button.transform().setLocalScale(ef::Vec3(2.0f));
    ASSERT_TRUE(button.press());
    float peak = 0.0f;
    for (int frame = 0; frame < 6; ++frame) {
        ui.world.step(1.0f / 60.0f);
        peak = std::max(peak, button.transform().localScale().x);
    }
    EXPECT_GT(peak, 2.0f * 1.06f);
    EXPECT_LE(peak, 2.0f * ef::Button::kPopScale + 1e-4f);
    ASSERT_TRUE(button.press());  // pressed again mid-pop: it settles on its own scale, not the swollen one
    for (int frame = 0; frame < 20; ++frame) ui.world.step(1.0f / 60.0f);
    EXPECT_EQ(button.transform().localScale(), ef::Vec3(2.0f));
}

TEST(FontFace, MeasuresLinesAndDecodesUtf8) {
    const ef::Result<std::shared_ptr<const ef::FontFace>> loaded =
        ef::FontFace::load(std::string(EDGEFALL_BUILD_DATA_DIR) + "/fonts/DejaVuSans.ttf");
    ASSERT_EQ(eftest::failureOf(loaded), "");
    const std::shared_ptr<const ef::FontFace>& face = loaded.value();
    const ef::Vec2 narrow = face->measure("iii", 40.0f);
    const ef::Vec2 wide = face->measure("WWW", 40.0f);
    EXPECT_LT(narrow.x, wide.x);
    EXPECT_FLOAT_EQ(narrow.y, 40.0f);
    const ef::Vec2 twoLines = face->measure("WWW\nii", 40.0f);
    EXPECT_FLOAT_EQ(twoLines.x, wide.x) << "the widest line";
    EXPECT_FLOAT_EQ(twoLines.y, 80.0f);
    EXPECT_GT(face->ascentShare(), 0.5f);
    EXPECT_LT(face->ascentShare(), 1.0f);

    EXPECT_EQ(ef::decodeUtf8("a\xC3\xA9\xEF\x81\xA0"), (std::vector<int>{'a', 0xE9, 0xF060}));
    EXPECT_EQ(ef::decodeUtf8("\xC3"), (std::vector<int>{'?'})) << "a cut-off sequence";
    EXPECT_EQ(ef::decodeUtf8("\x80z"), (std::vector<int>{'?', 'z'}));
    EXPECT_EQ(face->drawnCodePoint(0xF060), '?') << "DejaVu has no icon there";
}

TEST(FontFace, BrokenUtf8GivesOneQuestionMarkPerBrokenSequence) {
    const struct {
        const char* what;
        std::string text;
        std::vector<int> codePoints;
    } cases[] = {
        {"four bytes", "\xF0\x9F\x98\x80!", {0x1F600, '!'}},
        {"a three-byte sequence cut by a letter",
         "\xE2\x82"
         "x",
         {'?', 'x'}},
        {"a four-byte sequence broken in its third byte", "\xF0\x9F\x41", {'?', 'A'}},
        {"stray continuation bytes",
         "a\x80\x80"
         "b",
         {'a', '?', 'b'}},
        {"bytes that start nothing", "\xF8\xFF", {'?', '?'}},
    };
    for (const auto& c : cases) EXPECT_EQ(ef::decodeUtf8(c.text), c.codePoints) << c.what;
}

}  // namespace
