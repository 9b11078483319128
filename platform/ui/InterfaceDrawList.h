#pragma once
// InterfaceDrawList: what the interface draws over the picture in one frame, in drawing order, as plain
// data that a renderer backend draws without reading the world: triangles of a texture (images, sliced
// panels, filled bars and dials, the focus ring, immediate-mode draws) and runs of text, which the backend
// lays out in its own glyph atlas. Positions are screen pixels with the origin at the bottom left; every
// item is alpha-blended over what is beneath it.

#include <array>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Rect.h"
#include "platform/ui/Text.h"

namespace ef {

class FontFace;
class Texture;

struct InterfaceVertex {
    Vec2 position{0.0f};  // pixels, origin bottom-left
    Vec2 uv{0.0f};        // 0..1 from the texture's top-left
    Vec4 colour{1.0f};    // multiplies the texture, components 0..1
};

// Triangles (three vertices each) of one texture.
struct InterfaceTriangles {
    std::shared_ptr<Texture> texture;  // null: white
    std::vector<InterfaceVertex> vertices;
};

// One copy of a text run: the drop shadow, one of the outline's copies, or the text itself.
struct TextPass {
    Vec2 offset{0.0f};  // pixels from where the text sits
    Vec4 colour{1.0f};  // components 0..1
};

// A label: its lines (split at '\n') set in `face` at `lineHeight` pixels a line, placed in `box` by
// `alignment`, drawn once per pass, in order.
struct TextRun {
    std::shared_ptr<const FontFace> face;  // never null in a list
    std::string text;
    Rect box;                 // screen pixels, origin bottom-left
    float lineHeight = 0.0f;  // pixels
    TextAlignment alignment = TextAlignment::UpperLeft;
    std::vector<TextPass> passes;
};

using InterfaceItem = std::variant<InterfaceTriangles, TextRun>;

class InterfaceDrawList {
public:
    // A quad of `texture`: corners in order around it (either winding) and their texture coordinates.
    // Joins the last item when that holds triangles of the same texture.
    void addQuad(const std::shared_ptr<Texture>& texture, const std::array<Vec2, 4>& corners,
                 const std::array<Vec2, 4>& uvs, Vec4 colour);
    void addTriangle(const std::shared_ptr<Texture>& texture, const std::array<Vec2, 3>& corners,
                     const std::array<Vec2, 3>& uvs, Vec4 colour);
    void addText(TextRun run);

    const std::vector<InterfaceItem>& items() const { return items_; }
    bool empty() const { return items_.empty(); }

private:
    std::vector<InterfaceVertex>& trianglesOf(const std::shared_ptr<Texture>& texture);

    std::vector<InterfaceItem> items_;
};

}  // namespace ef
