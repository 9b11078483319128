#pragma once
// A picture being drawn by the texture generator: straight-alpha RGBA in floats, rows from the top down.
// Shapes are drawn from signed distances (pixels, negative inside) and anti-aliased over one pixel, so the
// same code gives the same bytes on every machine.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace texgen {

struct Rgba {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;  // 0..1 each, not premultiplied
};

// "#RRGGBB" or "#RRGGBBAA"; asserts on anything else (the colours are written in the generator's code).
Rgba hex(const std::string& text);
Rgba mix(const Rgba& from, const Rgba& to, float t);
Rgba withAlpha(Rgba colour, float alpha);

// Signed distance in pixels from a pixel centre (x, y) to a shape's edge: negative inside.
using Shape = std::function<float(float x, float y)>;

class Canvas {
public:
    Canvas(int width, int height, Rgba background = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const Rgba& at(int x, int y) const { return pixels_[index(x, y)]; }

    // Composites `colour` over the pixel with the given coverage (0..1): the usual "over" operator.
    void blend(int x, int y, const Rgba& colour, float coverage = 1.0f);
    // Every pixel's colour from a function of its centre (x + 0.5, y + 0.5); replaces what was there.
    void paint(const std::function<Rgba(float x, float y)>& colourAt);
    // Fills a shape in one colour, anti-aliased at its edge.
    void fill(const Shape& shape, const Rgba& colour);
    // Fills a shape with a colour that varies over it.
    void fill(const Shape& shape, const std::function<Rgba(float x, float y)>& colourAt);

    // 8-bit RGBA, rounded to nearest.
    std::vector<std::uint8_t> rgba8() const;
    // The PNG file's bytes (deterministic for the same pixels).
    std::vector<std::uint8_t> encodePng() const;

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

// Shapes, in pixel coordinates (y down).
Shape disc(float centreX, float centreY, float radius);
Shape roundedBox(float left, float top, float right, float bottom, float radius);
// A simple polygon given as x0, y0, x1, y1, ... in either winding.
Shape polygon(std::vector<float> points);
// The band of `width` pixels around a shape's edge, centred on it.
Shape outline(Shape shape, float width);
Shape grown(Shape shape, float pixels);

}  // namespace texgen
