#pragma once
// FontFace: a TrueType or OpenType font file read for its metrics: which characters it has, how far each
// advances and how much of a line lies above the baseline. Headless; the render backend bakes its glyphs
// from the same bytes, so what is measured here is what is drawn.
//
// All lengths are in line heights: a text drawn with lines of 40 pixels advances 40 × advance(c) pixels
// per character.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Result.h"

namespace ef {

// The code points of UTF-8 text; a malformed sequence reads as one '?'.
std::vector<int> decodeUtf8(std::string_view text);

class FontFace {
public:
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Reads a font file; an error names the file when it cannot be read or is not a font.
    static Result<std::shared_ptr<const FontFace>> load(const std::string& path);

    const std::string& path() const { return path_; }
    const std::vector<unsigned char>& bytes() const { return bytes_; }

    bool hasGlyph(int codePoint) const;
    // The character drawn for `codePoint`: itself, or '?' when the font lacks it.
    int drawnCodePoint(int codePoint) const;
    // Horizontal advance of a character, line heights.
    float advance(int codePoint) const;
    // The part of a line above the baseline (0..1).
    float ascentShare() const { return ascentShare_; }
    // Width of each line of `text` (split at '\n'), line heights.
    std::vector<float> lineWidths(std::string_view text) const;
    // The box `text` needs at `lineHeight` per line: its widest line by its number of lines.
    Vec2 measure(std::string_view text, float lineHeight) const;

private:
    FontFace();
    struct Info;
    std::unique_ptr<Info> info_;
    std::string path_;
    std::vector<unsigned char> bytes_;
    float ascentShare_ = 0.8f;
};

}  // namespace ef
