#pragma once
// A font face baked into a one-channel atlas (printable ASCII, Latin-1 and the first private-use block,
// where icon fonts keep their pictograms), and the layout of text in it. Advances come from the face
// (FontFace), so the backend draws exactly the width that the headless measure reports.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/backends/gl/GlApi.h"
#include "platform/core/Math.h"
#include "platform/core/Result.h"

namespace ef {

class FontFace;

class GlFont {
public:
    // One glyph's quad: pixels with y up (origin at the text's first baseline), and atlas coordinates.
    struct Quad {
        Vec2 min, max;
        Vec2 uvMin, uvMax;
    };

    GlFont() = default;
    ~GlFont();
    GlFont(const GlFont&) = delete;
    GlFont& operator=(const GlFont&) = delete;

    // Bakes the face's glyphs; an error names the file.
    Result<> load(std::shared_ptr<const FontFace> face);
    GLuint atlas() const { return atlas_; }
    const FontFace& face() const { return *face_; }
    // Lines of `text` (split at '\n') at `pixelHeight` per line: the quads and each line's width.
    void layout(std::string_view text, float pixelHeight, std::vector<Quad>& quads,
                std::vector<float>& lineWidths, std::vector<std::size_t>& lineStarts) const;

private:
    static constexpr float kBakeHeight = 64.0f;  // pixels per line in the atlas
    static constexpr int kAtlasSize = 2048;

    struct BakedChar {
        unsigned short x0, y0, x1, y1;
        float xoff, yoff, xoff2, yoff2;  // pixels at kBakeHeight, y down from the baseline
    };
    std::shared_ptr<const FontFace> face_;
    std::unordered_map<int, BakedChar> chars_;
    GLuint atlas_ = 0;
};

}  // namespace ef
