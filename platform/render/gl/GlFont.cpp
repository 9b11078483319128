/*
 * Bakes a TrueType file into one texture and turns strings into quads that sample it. load must
 * succeed before layout yields real glyphs: it fills chars_, the per-glyph boxes and advances that
 * layout reads, and uploads the matching atlas. load and the destructor call OpenGL and need a
 * current context, while layout is plain arithmetic on chars_.
 */
#include "platform/render/gl/GlFont.h"

#include <fstream>
#include <iterator>

#include <stb_truetype.h>

namespace ef {

namespace {

// Decodes UTF-8 into Latin-1 code points; anything beyond shows as '?'.
std::vector<int> codePoints(std::string_view text) {
    std::vector<int> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < text.size()) {
            const int cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
            // Bytes C3 A9 give (3 << 6) | 0x29 = 233, which is kept; C4 80 gives 256, past the
            // baked range, and becomes '?'.
            out.push_back(cp <= 0xFF ? cp : '?');
            i += 2;
        } else {
            // A longer sequence, or a stray continuation byte, shows as a single '?', because the
            // loop below skips the continuation bytes that follow.
            out.push_back('?');
            ++i;
            while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
        }
    }
    return out;
}

}  // namespace

GlFont::~GlFont() {
    if (atlas_) glDeleteTextures(1, &atlas_);
}

bool GlFont::load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot open the font";
        return false;
    }
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<unsigned char> bitmap(static_cast<std::size_t>(kAtlasSize) * kAtlasSize);
    std::array<stbtt_bakedchar, kCharCount> baked{};
    // The bake returns a positive number only when every glyph fitted, so a partly filled atlas is
    // refused too. The empty check comes first to keep the parser off a buffer with no bytes.
    if (data.empty() || stbtt_BakeFontBitmap(data.data(), 0, kBakeHeight, bitmap.data(), kAtlasSize, kAtlasSize,
                                             kFirstChar, kCharCount, baked.data()) <= 0) {
        error = path + ": not a usable TrueType font";
        return false;
    }
    for (int i = 0; i < kCharCount; ++i) {
        const stbtt_bakedchar& b = baked[static_cast<std::size_t>(i)];
        chars_[static_cast<std::size_t>(i)] = {b.x0, b.y0, b.x1, b.y1, b.xoff, b.yoff, b.xadvance};
    }
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Rows are packed at one byte a pixel, whereas the default alignment pads rows to four bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, bitmap.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

void GlFont::layout(std::string_view text, float pixelHeight, std::vector<Quad>& quads, std::vector<float>& lineWidths,
                    std::vector<std::size_t>& lineStarts) const {
    const float scale = pixelHeight / kBakeHeight;
    const float inverseAtlas = 1.0f / static_cast<float>(kAtlasSize);
    float x = 0.0f;
    float baseline = 0.0f;
    // The outputs are appended to, not cleared. Line i begins at quad lineStarts[i], and empty
    // text still gives one line of width 0.
    lineStarts.push_back(quads.size());
    for (const int cp : codePoints(text)) {
        if (cp == '\n') {
            lineWidths.push_back(x);
            x = 0.0f;
            baseline -= pixelHeight;
            lineStarts.push_back(quads.size());
            continue;
        }
        // Control characters fall back to '?', index 31. codePoints caps values at 255, so the
        // highest index is 223, the last entry.
        const int index = (cp < kFirstChar ? '?' : cp) - kFirstChar;
        const BakedChar& b = chars_[static_cast<std::size_t>(index)];
        // A glyph without pixels, such as the space, adds no quad but still advances x.
        if (b.x1 > b.x0) {
            Quad q;
            // Baked offsets run downwards from the baseline, hence the subtraction. With scale
            // 0.5, yoff -36 and a height of 36, the quad spans baseline to baseline + 18.
            q.min = {x + b.xoff * scale, baseline - (b.yoff + static_cast<float>(b.y1 - b.y0)) * scale};
            q.max = {x + (b.xoff + static_cast<float>(b.x1 - b.x0)) * scale, baseline - b.yoff * scale};
            // The bottom of the quad takes y1, since atlas rows run from the top down.
            q.uvMin = {static_cast<float>(b.x0) * inverseAtlas, static_cast<float>(b.y1) * inverseAtlas};
            q.uvMax = {static_cast<float>(b.x1) * inverseAtlas, static_cast<float>(b.y0) * inverseAtlas};
            quads.push_back(q);
        }
        x += b.xadvance * scale;
    }
    lineWidths.push_back(x);
}

}  // namespace ef
