// What the interface's part of the draw list holds, collected headless: canvases in their order, each
// element's image and label in hierarchy order, hidden ones left out, the greyed look under a disabled
// button, fills and slices as triangles, labels as text runs, and the immediate-mode draws last.

#include <gtest/gtest.h>

#include <variant>

#include <filesystem>

#include "platform/ui/Button.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/InterfaceCollector.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using eftest::UiWorld;

// Reads the fonts of the build's data folder, so that the world's labels can be set.
void loadFonts(ef::World& world) {
    const auto loaded =
        world.module<ef::FontLibrary>().load(std::filesystem::path(EDGEFALL_BUILD_DATA_DIR) / "fonts");
    ASSERT_TRUE(loaded.ok()) << loaded.error().line();
}

ef::Image& imageOn(ef::RectTransform& rect, ef::Vec4 colour) {
    auto& image = rect.entity().addComponent<ef::Image>();
    image.colour = colour;
    return image;
}

const ef::InterfaceTriangles& trianglesAt(const ef::InterfaceDrawList& list, std::size_t index) {
    return std::get<ef::InterfaceTriangles>(list.items().at(index));
}

constexpr ef::Vec4 kRed{1, 0, 0, 1};
constexpr ef::Vec4 kBlue{0, 0, 1, 1};

TEST(InterfaceCollector, CanvasesInOrderElementsInHierarchyOrderImmediateDrawsLast) {
    UiWorld ui;
    loadFonts(ui.world);
    ef::RectTransform& panel = ui.element("panel", {0, 0}, {200, 100});
    imageOn(panel, kRed);
    ef::RectTransform& label = ui.element("label", {0, 0}, {100, 50}, &panel.entity());
    label.entity().addComponent<ef::Text>().text = "Hi";
    imageOn(ui.element("hidden", {0, 0}, {10, 10}, &panel.entity()), kRed).entity().setActive(false);
    imageOn(ui.element("switched off", {0, 0}, {10, 10}, &panel.entity()), kRed).setEnabled(false);
    // A second canvas of a lower order is drawn first.
    auto& behind = ui.world.createEntity("behind").addComponent<ef::Canvas>();
    behind.sortOrder = -1;
    imageOn(ui.element("backing", {0, 0}, {540, 960}, &behind.entity()), kBlue);
    // An immediate-mode draw in drawing space (top-left origin, y down).
    const auto marker = ef::Texture::solid(1, 1, ef::Vec4(1));
    ui.world.module<ef::ImmediateGui>().draw().drawTexture({0, 0, 10, 10}, marker);

    const ef::InterfaceDrawList list = ef::collectInterface(ui.world, 960);
    ASSERT_EQ(list.items().size(), 3u);
    // Both plain images share the white texture, so they join one item: the backing, then the panel.
    const ef::InterfaceTriangles& plain = trianglesAt(list, 0);
    EXPECT_EQ(plain.texture, nullptr);
    ASSERT_EQ(plain.vertices.size(), 12u) << "two quads; the hidden and switched-off images are left out";
    EXPECT_EQ(plain.vertices[0].colour, kBlue);
    EXPECT_EQ(plain.vertices[6].colour, kRed);
    EXPECT_EQ(plain.vertices[6].position, ef::Vec2(170, 430)) << "the panel's bottom-left corner, pixels";
    EXPECT_EQ(std::get<ef::TextRun>(list.items()[1]).text, "Hi");
    const ef::InterfaceTriangles& immediate = trianglesAt(list, 2);
    EXPECT_EQ(immediate.texture, marker);
    EXPECT_EQ(immediate.vertices[0].position, ef::Vec2(0, 960)) << "its top-left, measured from the bottom";
}

TEST(InterfaceCollector, ImagesAndLabelsUnderADisabledButtonAreGreyed) {
    UiWorld ui;
    loadFonts(ui.world);
    ef::RectTransform& rect = ui.element("button", {0, 0}, {200, 80});
    auto& button = rect.entity().addComponent<ef::Button>();
    imageOn(rect, kRed);
    auto& text = ui.element("label", {0, 0}, {200, 80}, &rect.entity()).entity().addComponent<ef::Text>();
    text.text = "Go";
    text.colour = kBlue;
    button.interactable = false;
    const ef::InterfaceDrawList list = ef::collectInterface(ui.world, 960);
    ASSERT_EQ(list.items().size(), 2u);
    EXPECT_EQ(trianglesAt(list, 0).vertices[0].colour, ef::disabledColour(kRed));
    EXPECT_EQ(std::get<ef::TextRun>(list.items()[1]).passes.back().colour, ef::disabledColour(kBlue));
}

TEST(InterfaceCollector, FillsAndSlicesBecomeTriangles) {
    const auto texture = ef::Texture::solid(32, 32, ef::Vec4(1));
    const struct {
        const char* what;
        ef::ImageType type;
        ef::FillMethod method;
        float fill;
        std::size_t
            vertices;    // three a triangle: a quad is 6, half a radial fill 32 triangles, nine slices 54
        ef::Vec2 third;  // the third vertex, pixels (the rectangle spans 170..370 by 430..530); x < 0: any
    } cases[] = {
        {"a quarter from the left", ef::ImageType::Filled, ef::FillMethod::Horizontal, 0.25f, 6, {220, 530}},
        {"half from the bottom", ef::ImageType::Filled, ef::FillMethod::Vertical, 0.5f, 6, {370, 480}},
        {"half way round", ef::ImageType::Filled, ef::FillMethod::Radial360, 0.5f, 96, {-1, 0}},
        {"empty", ef::ImageType::Filled, ef::FillMethod::Radial360, 0.0f, 0, {-1, 0}},
        {"nine slices", ef::ImageType::Sliced, ef::FillMethod::Horizontal, 1.0f, 54, {-1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UiWorld ui;
        ef::Image& image = imageOn(ui.element("bar", {0, 0}, {200, 100}), kRed);
        image.sprite = ef::Sprite::whole(texture);
        image.imageType = c.type;
        image.fillMethod = c.method;
        image.setFillAmount(c.fill);
        image.border = ef::Vec4(8);
        const ef::InterfaceDrawList list = ef::collectInterface(ui.world, 960);
        if (c.vertices == 0) {
            EXPECT_TRUE(list.empty());
            continue;
        }
        ASSERT_EQ(list.items().size(), 1u);
        const ef::InterfaceTriangles& drawn = trianglesAt(list, 0);
        EXPECT_EQ(drawn.texture, texture);
        EXPECT_EQ(drawn.vertices.size(), c.vertices);
        if (c.third.x >= 0) {
            EXPECT_EQ(drawn.vertices[2].position, c.third);
        }
    }
}

TEST(InterfaceCollector, ALabelIsARunWithItsShadowOutlineAndTextAtTheCanvasScale) {
    UiWorld ui({1080, 1920});  // twice the reference: two pixels a canvas unit
    loadFonts(ui.world);
    ef::RectTransform& rect = ui.element("title", {0, 0}, {300, 60});
    auto& text = rect.entity().addComponent<ef::Text>();
    text.text = "Level 3\nGo";
    text.fontSize = 30;
    text.alignment = ef::TextAlignment::MiddleCenter;
    text.shadowColour = {0, 0, 0, 0.6f};
    text.shadowOffset = {0, -2};
    text.outlineColour = {0, 0, 0, 1};
    text.outlineWidth = 2;
    const ef::InterfaceDrawList list = ef::collectInterface(ui.world, 1920);
    ASSERT_EQ(list.items().size(), 1u);
    const auto& run = std::get<ef::TextRun>(list.items()[0]);
    EXPECT_EQ(run.face, ui.world.module<ef::FontLibrary>().face(""));
    EXPECT_EQ(run.text, "Level 3\nGo");
    EXPECT_FLOAT_EQ(run.lineHeight, 60.0f);
    eftest::expectRectNear(run.box, {240, 900, 600, 120});
    EXPECT_EQ(run.alignment, ef::TextAlignment::MiddleCenter);
    ASSERT_EQ(run.passes.size(), 10u) << "the shadow, eight outline copies, the text";
    EXPECT_EQ(run.passes[0].offset, ef::Vec2(0, -4));
    EXPECT_NEAR(glm::length(run.passes[3].offset), 4.0f, 1e-5f);
    EXPECT_EQ(run.passes[9].offset, ef::Vec2(0));
    EXPECT_EQ(run.passes[9].colour, text.colour);
}

}  // namespace
