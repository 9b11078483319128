/*
 * Reads a font file into memory and answers metric questions from it through stb_truetype. Text
 * passes through decodeUtf8, then each code point's advance is added up per line, and measure()
 * scales the result to the caller's line height. The stb font info points into the loaded bytes,
 * so they must stay unchanged for as long as the face lives.
 */
#include "platform/ui/FontFace.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

namespace ef {

struct FontFace::Info {
    stbtt_fontinfo font{};
    float unitsToLine = 0.0f;  // font units to line heights
};

std::vector<int> decodeUtf8(std::string_view text) {
    std::vector<int> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80             ? 1
                           : (c & 0xE0) == 0xC0 ? 2
                           : (c & 0xF0) == 0xE0 ? 3
                           : (c & 0xF8) == 0xF0 ? 4
                                                : 0;
        // Length 0 marks a byte that cannot start a sequence. The size check comes before the loop
        // so that a sequence cut off by the end of the text is never read past it.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        int cp = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits: C3 A9 starts as 3, then (3 << 6) | 0x29 =
            // 0xE9.
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back('?');
            // Skipping the leftover continuation bytes keeps a broken sequence to one '?': E2 82
            // 41 gives '?' and then 'A', because 41 may start a character of its own.
            ++i;
            while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

FontFace::FontFace() : info_(std::make_unique<Info>()) {}
FontFace::~FontFace() = default;

Result<std::shared_ptr<const FontFace>> FontFace::load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Error{path, "", "cannot open the font"};
    std::shared_ptr<FontFace> face(new FontFace());
    face->path_ = path;
    face->bytes_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // An empty file takes the -1 path, so stb is never handed an empty buffer.
    const int offset = face->bytes_.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->bytes_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info_->font, face->bytes_.data(), offset))
        return Error{path, "", "not a usable TrueType or OpenType font"};
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face->info_->font, &ascent, &descent, &gap);
    // Descent is normally negative, so the difference is the full height: 1500 and -500 make a
    // line of 2000 units and an ascent share of 0.75. Refusing zero or less also protects the
    // division below.
    if (ascent - descent <= 0) return Error{path, "", "the font has no vertical extent"};
    // A line is ascent to descent, as the backend bakes it (stbtt_ScaleForPixelHeight).
    face->info_->unitsToLine = 1.0f / static_cast<float>(ascent - descent);
    face->ascentShare_ = static_cast<float>(ascent) * face->info_->unitsToLine;
    return std::shared_ptr<const FontFace>(std::move(face));
}

bool FontFace::hasGlyph(int codePoint) const {
    // A space counts as present in every font, so it is never replaced by a visible '?'.
    if (codePoint == ' ') return true;
    return stbtt_FindGlyphIndex(&info_->font, codePoint) != 0;
}

int FontFace::drawnCodePoint(int codePoint) const {
    return hasGlyph(codePoint) ? codePoint : '?';
}

float FontFace::advance(int codePoint) const {
    int advanceWidth = 0, leftBearing = 0;
    stbtt_GetCodepointHMetrics(&info_->font, drawnCodePoint(codePoint), &advanceWidth, &leftBearing);
    return static_cast<float>(advanceWidth) * info_->unitsToLine;
}

std::vector<float> FontFace::lineWidths(std::string_view text) const {
    // Starting with one line means the list is never empty, which measure() relies on when it
    // dereferences the maximum. Empty text is therefore one line high and zero wide, and a
    // trailing '\n' adds another empty line.
    std::vector<float> widths{0.0f};
    for (const int cp : decodeUtf8(text)) {
        if (cp == '\n') {
            widths.push_back(0.0f);
            continue;
        }
        // Advances are simply summed, with no kerning between pairs.
        widths.back() += advance(cp);
    }
    return widths;
}

Vec2 FontFace::measure(std::string_view text, float lineHeight) const {
    const std::vector<float> widths = lineWidths(text);
    const float widest = *std::max_element(widths.begin(), widths.end());
    return {widest * lineHeight, static_cast<float>(widths.size()) * lineHeight};
}

}  // namespace ef
