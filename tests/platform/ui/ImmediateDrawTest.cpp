// The immediate-mode drawing pass: event kinds, the matrix, fitting textures and the recorded draw list.

#include <gtest/gtest.h>

#include "platform/ui/ImmediateGui.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

TEST(ImmediateDraw, TextureIsFittedInsideTheRectangleKeepingItsAspect) {
    const struct {
        const char* what;
        int width, height;
        ef::Rect into;
        ef::Rect drawn;
    } cases[] = {
        {"wide texture in a square", 4, 2, {0, 0, 100, 100}, {0, 25, 100, 50}},
        {"tall texture in a square", 1, 2, {10, 10, 100, 100}, {35, 10, 50, 100}},
        {"same aspect", 1, 2, {0, 0, 12.5f, 25}, {0, 0, 12.5f, 25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ef::ImmediateDraw draw;
        draw.drawTexture(c.into, ef::Texture::solid(c.width, c.height, ef::Vec4(1)), {1, 0, 0, 0.5f});
        ASSERT_EQ(draw.commands().size(), 1u);
        const ef::DrawCommand& command = draw.commands()[0];
        EXPECT_EQ(command.rect, c.drawn);
        EXPECT_EQ(command.corners[0], c.drawn.min());
        EXPECT_EQ(command.corners[2], c.drawn.max());
        EXPECT_EQ(command.tint, ef::Vec4(1, 0, 0, 0.5f));
        EXPECT_TRUE(command.alphaBlend);
    }
    ef::ImmediateDraw draw;
    draw.drawTexture({0, 0, 10, 10}, nullptr);
    draw.drawTexture({0, 0, 10, 10}, std::make_shared<ef::Texture>());
    EXPECT_TRUE(draw.commands().empty());
}

TEST(ImmediateDraw, MatrixMapsTheCornersAndIsSavedAndRestored) {
    // An arrow pointing left, drawn at q = (12.5, 350) through a rotation-and-mirror matrix with columns
    // (n.y, −n.x), (−n.x, −n.y) for n = (−1, 0), after centring its 12.5 × 25 rectangle on the origin.
    ef::ImmediateDraw draw;
    const ef::Vec2 n(-1, 0);
    const ef::Vec2 q(12.5f, 350);
    ef::Mat4 r(1.0f);
    r[0] = ef::Vec4(n.y, -n.x, 0, 0);
    r[1] = ef::Vec4(-n.x, -n.y, 0, 0);
    r[3] = ef::Vec4(q, 0, 1);
    ef::Mat4 centre(1.0f);
    centre[3] = ef::Vec4(-6.25f, -12.5f, 0, 1);

    const ef::Mat4 scale2 =
        ef::Mat4(ef::Vec4(2, 0, 0, 0), ef::Vec4(0, 2, 0, 0), ef::Vec4(0, 0, 1, 0), ef::Vec4(0, 0, 0, 1));
    draw.setMatrix(scale2);
    draw.saveMatrix();
    draw.setMatrix(r * centre);
    draw.drawTexture({0, 0, 12.5f, 25}, ef::Texture::solid(1, 2, ef::Vec4(1)));
    draw.restoreMatrix();
    EXPECT_EQ(draw.matrix(), scale2);
    draw.restoreMatrix();  // nothing saved: back to the identity
    EXPECT_EQ(draw.matrix(), ef::Mat4(1.0f));

    const auto& corners = draw.commands()[0].corners;  // top-left, top-right, bottom-right, bottom-left
    const ef::Vec2 expected[4] = {{0, 343.75f}, {0, 356.25f}, {25, 356.25f}, {25, 343.75f}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, expected[i].x, 1e-4f) << "corner " << i;
        EXPECT_NEAR(corners[i].y, expected[i].y, 1e-4f) << "corner " << i;
    }
}

// Draws one texture in every pass it is called in, and notes the event kinds.
class Painter : public ef::ComponentOf<Painter> {
public:
    static void describe(ef::TypeBuilder<Painter>& t) { t.name("Painter"); }
    std::vector<ef::GuiEvent> events;
    std::shared_ptr<ef::Texture> texture = ef::Texture::solid(2, 2, ef::Vec4(1));

    void onImmediateGui(ef::GuiEvent event) override {
        ef::ImmediateDraw& draw = world().module<ef::ImmediateGui>().draw();
        EXPECT_EQ(draw.currentEvent(), event);
        EXPECT_EQ(draw.matrix(), ef::Mat4(1.0f));  // each pass starts from the identity
        events.push_back(event);
        draw.setMatrix(ef::Mat4(3.0f));
        draw.drawTexture({0, 0, 10, 10}, texture);
    }
};

TEST(ImmediateGui, RunsItsPassesEachFrameAndKeepsOnlyThatFramesRepaintDraws) {
    eftest::UiWorld ui;
    Painter& painter = ui.world.createEntity("painter").addComponent<Painter>();
    const ef::ImmediateDraw& draw = ui.world.module<ef::ImmediateGui>().draw();

    ui.world.step();  // the painter's first frame
    EXPECT_EQ(painter.events, (std::vector<ef::GuiEvent>{ef::GuiEvent::Layout, ef::GuiEvent::Repaint}));
    EXPECT_EQ(draw.commands().size(), 1u);

    painter.events.clear();
    ui.pointer({10, 10}, true);  // the pointer went down: an input pass too
    EXPECT_EQ(painter.events, (std::vector<ef::GuiEvent>{ef::GuiEvent::Layout, ef::GuiEvent::Input,
                                                         ef::GuiEvent::Layout, ef::GuiEvent::Repaint}));
    EXPECT_EQ(draw.commands().size(), 1u);
    EXPECT_FALSE(draw.inPass());

    painter.setEnabled(false);
    ui.world.step();
    EXPECT_TRUE(draw.commands().empty());
}

}  // namespace
