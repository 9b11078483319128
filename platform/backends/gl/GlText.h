#pragma once
// Text runs of the interface drawn as glyph quads: each face is baked into an atlas on first use, and each
// run is laid out once for as long as its text, face and size stay the same (a run not drawn for a while
// is forgotten).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/backends/gl/GlFont.h"

namespace ef {

class FontFace;
class GlQuadBatch;
struct TextRun;

class GlText {
public:
    // Queues the glyphs of every pass of `run` on `quads`. A face that cannot be baked draws nothing (and
    // says why in the log).
    void draw(const TextRun& run, GlQuadBatch& quads, std::uint64_t frame);
    // Forgets layouts not drawn in the last `frames` frames.
    void evictUnused(std::uint64_t frame, std::uint64_t frames);

private:
    struct Layout {
        std::vector<GlFont::Quad> glyphs;
        std::vector<float> widths;        // of each line, pixels
        std::vector<std::size_t> starts;  // each line's first glyph
        std::uint64_t usedFrame = 0;
    };
    using LayoutKey = std::tuple<const GlFont*, float, std::string>;  // font, line height, text

    GlFont* fontFor(const std::shared_ptr<const FontFace>& face);
    const Layout& layoutOf(const TextRun& run, const GlFont& font, std::uint64_t frame);

    std::map<const FontFace*, std::unique_ptr<GlFont>> fonts_;  // baked on first use
    std::map<LayoutKey, Layout> layouts_;
};

}  // namespace ef
