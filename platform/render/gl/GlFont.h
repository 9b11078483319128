#pragma once
// A TrueType font baked into a one-channel atlas (printable ASCII and Latin-1), and the layout of text
// in it. The default font is DejaVu Sans.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/gl/GlApi.h"

namespace ef {

class GlFont {
public:
    static constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // One glyph's quad: pixels with y up (origin at the text's first baseline), and atlas coordinates.
    struct Quad {
        Vec2 min, max;
        Vec2 uvMin, uvMax;
    };

    GlFont() = default;
    ~GlFont();
    GlFont(const GlFont&) = delete;
    GlFont& operator=(const GlFont&) = delete;

    // Reads and bakes the font file. False with `error` naming the file on failure.
    bool load(const std::string& path, std::string& error);
    GLuint atlas() const { return atlas_; }
    // Lines of `text` (split at '\n') at `pixelHeight` per line: the quads and each line's width.
    void layout(std::string_view text, float pixelHeight, std::vector<Quad>& quads, std::vector<float>& lineWidths,
                std::vector<std::size_t>& lineStarts) const;

private:
    static constexpr int kFirstChar = 32;
    static constexpr int kCharCount = 224;  // 32..255
    static constexpr float kBakeHeight = 48.0f;  // pixels per line in the atlas
    static constexpr int kAtlasSize = 1024;

    struct BakedChar {
        unsigned short x0, y0, x1, y1;
        float xoff, yoff, xadvance;
    };
    std::array<BakedChar, kCharCount> chars_{};
    GLuint atlas_ = 0;
};

}  // namespace ef
