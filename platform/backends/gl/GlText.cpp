/*
 * Draws a text run by finding or baking its face's font, finding or computing its layout, then
 * placing each line in the box and queuing its glyphs. Layouts are relative to an origin, so a run
 * can move, realign or change passes without a new one. Their keys hold the font's address, which
 * stays good because a baked font is kept as long as this object.
 */
#include "platform/backends/gl/GlText.h"

#include "platform/backends/gl/GlQuadBatch.h"
#include "platform/core/Log.h"
#include "platform/ui/FontFace.h"
#include "platform/ui/InterfaceDrawList.h"

namespace ef {

GlFont* GlText::fontFor(const std::shared_ptr<const FontFace>& face) {
    std::unique_ptr<GlFont>& baked = fonts_[face.get()];
    if (!baked) {
        baked = std::make_unique<GlFont>();
        if (const Result<> loaded = baked->load(face); !loaded) {
            log::warning(loaded.error().line());
            baked.reset();
            return nullptr;
        }
    }
    return baked.get();
}

const GlText::Layout& GlText::layoutOf(const TextRun& run, const GlFont& font, std::uint64_t frame) {
    Layout& layout = layouts_[LayoutKey(&font, run.lineHeight, run.text)];
    // Zero marks an entry the map has just made, so frame numbers must start above zero.
    if (layout.usedFrame == 0)
        font.layout(run.text, run.lineHeight, layout.glyphs, layout.widths, layout.starts);
    layout.usedFrame = frame;
    return layout;
}

void GlText::draw(const TextRun& run, GlQuadBatch& quads, std::uint64_t frame) {
    GlFont* font = fontFor(run.face);
    if (!font) return;
    const Layout& laidOut = layoutOf(run, *font, frame);
    const Rect& box = run.box;
    const float lineHeight = run.lineHeight;
    const int alignment = static_cast<int>(run.alignment);
    // An alignment of 5 gives row 1 and column 2, middle right.
    const int row = alignment / 3, column = alignment % 3;  // 0 upper/left, 1 middle/centre, 2 lower/right
    const float blockHeight = lineHeight * static_cast<float>(laidOut.widths.size());
    const float ascent = font->face().ascentShare() * lineHeight;
    // Y grows upwards. With a box at y 0 of height 100, two lines of 20 and an ascent of 16, the
    // first baseline is 84 for upper, 54 for middle and 24 for lower.
    float firstBaseline = box.y + box.height - ascent;
    if (row == 1) firstBaseline = box.y + box.height * 0.5f + blockHeight * 0.5f - ascent;
    if (row == 2) firstBaseline = box.y + blockHeight - ascent;
    for (const TextPass& pass : run.passes) {
        for (std::size_t line = 0; line < laidOut.widths.size(); ++line) {
            const float width = laidOut.widths[line];
            float left = box.x;
            if (column == 1) left = box.x + (box.width - width) * 0.5f;
            if (column == 2) left = box.x + box.width - width;
            const std::size_t end =
                line + 1 < laidOut.starts.size() ? laidOut.starts[line + 1] : laidOut.glyphs.size();
            const Vec2 origin =
                Vec2{left, firstBaseline} + pass.offset;  // layout baselines already step down
            for (std::size_t g = laidOut.starts[line]; g < end; ++g) {
                const GlFont::Quad& q = laidOut.glyphs[g];
                const Vec2 a = origin + q.min, b = origin + q.max;
                quads.quad(font->atlas(), true, {a, Vec2(a.x, b.y), b, Vec2(b.x, a.y)},
                           {q.uvMin, Vec2(q.uvMin.x, q.uvMax.y), q.uvMax, Vec2(q.uvMax.x, q.uvMin.y)},
                           pass.colour);
            }
        }
    }
}

void GlText::evictUnused(std::uint64_t frame, std::uint64_t frames) {
    // Adding avoids the unsigned wrap of frame - frames early on. With frames at 60, a layout last
    // used in frame 10 can go from frame 71.
    std::erase_if(layouts_, [&](const auto& entry) { return entry.second.usedFrame + frames < frame; });
}

}  // namespace ef
