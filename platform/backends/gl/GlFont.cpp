/*
 * Bakes the glyphs a font face has into one texture and turns UTF-8 text into quads that sample
 * it. load has to succeed before layout can give quads: it fills chars_, which maps a code point
 * to its atlas box and offsets, and uploads the bitmap those boxes refer to. layout makes no GL
 * calls; it works from that table and the face alone.
 */
#include "platform/backends/gl/GlFont.h"

#include <array>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include "platform/ui/FontFace.h"

namespace ef {

namespace {

// The code points from first up to, but not including, first + count: {32, 224} covers 32 to 255.
struct BakedRange {
    int first;
    int count;
};
// Printable ASCII and Latin-1, general punctuation (dashes, quotes, the ellipsis), the minus sign, then
// the private-use block where icon fonts put their first pictograms.
constexpr std::array<BakedRange, 4> kRanges = {{{32, 224}, {0x2010, 0x18}, {0x2212, 1}, {0xF000, 0x80}}};

}  // namespace

GlFont::~GlFont() {
    if (atlas_) glDeleteTextures(1, &atlas_);
}

Result<> GlFont::load(std::shared_ptr<const FontFace> face) {
    face_ = std::move(face);
    std::vector<unsigned char> bitmap(static_cast<std::size_t>(kAtlasSize) * kAtlasSize);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, bitmap.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr)) {
        return Error{face_->path(), "", "cannot start baking the font"};
    }
    for (const BakedRange& range : kRanges) {
        // Only the characters the face has: a missing one would bake the face's "missing" box.
        std::vector<int> present;
        for (int cp = range.first; cp < range.first + range.count; ++cp) {
            if (face_->hasGlyph(cp)) present.push_back(cp);
        }
        if (present.empty()) continue;
        std::vector<stbtt_packedchar> packed(present.size());
        stbtt_pack_range r{};
        r.font_size = kBakeHeight;
        r.array_of_unicode_codepoints = present.data();
        r.num_chars = static_cast<int>(present.size());
        r.chardata_for_range = packed.data();
        // Each range packs into the space the earlier ones left. A range that does not fit fails
        // the whole load, before any texture is created.
        if (!stbtt_PackFontRanges(&pack, face_->bytes().data(), 0, &r, 1)) {
            stbtt_PackEnd(&pack);
            return Error{face_->path(), "", "the font's glyphs do not fit the atlas"};
        }
        for (std::size_t i = 0; i < present.size(); ++i) {
            const stbtt_packedchar& p = packed[i];
            chars_[present[i]] = {p.x0, p.y0, p.x1, p.y1, p.xoff, p.yoff, p.xoff2, p.yoff2};
        }
    }
    stbtt_PackEnd(&pack);
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, bitmap.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return Done{};
}

// Moves a pen right by each advance and down by pixelHeight at each newline. The output vectors
// are appended to, not cleared, and each line adds one start and one width, so empty text still
// gives one line of width 0.
void GlFont::layout(std::string_view text, float pixelHeight, std::vector<Quad>& quads,
                    std::vector<float>& lineWidths, std::vector<std::size_t>& lineStarts) const {
    const float scale = pixelHeight / kBakeHeight;
    const float inverseAtlas = 1.0f / static_cast<float>(kAtlasSize);
    float x = 0.0f;
    float baseline = 0.0f;
    lineStarts.push_back(quads.size());
    for (const int raw : decodeUtf8(text)) {
        if (raw == '\n') {
            lineWidths.push_back(x);
            x = 0.0f;
            baseline -= pixelHeight;
            lineStarts.push_back(quads.size());
            continue;
        }
        const int cp = face_->drawnCodePoint(raw);
        // A character with no baked box, or an empty one such as a space, adds no quad but still
        // moves the pen.
        if (const auto found = chars_.find(cp);
            found != chars_.end() && found->second.x1 > found->second.x0) {
            const BakedChar& b = found->second;
            Quad q;
            // Baked offsets run down while the quad's y runs up, so yoff2 gives the bottom edge.
            // At 32 pixels per line scale is 0.5: yoff -40 and yoff2 8 give a quad from 4 below to
            // 20 above the baseline.
            q.min = {x + b.xoff * scale, baseline - b.yoff2 * scale};
            q.max = {x + b.xoff2 * scale, baseline - b.yoff * scale};
            q.uvMin = {static_cast<float>(b.x0) * inverseAtlas, static_cast<float>(b.y1) * inverseAtlas};
            q.uvMax = {static_cast<float>(b.x1) * inverseAtlas, static_cast<float>(b.y0) * inverseAtlas};
            quads.push_back(q);
        }
        x += face_->advance(raw) * pixelHeight;
    }
    lineWidths.push_back(x);
}

}  // namespace ef
