/*
 * Draws pictures in float pixels and turns them into PNG bytes. A fill asks the shape for its
 * signed distance at each pixel centre, turns that into coverage and composites the colour over
 * what is there, so later fills cover earlier ones. Shapes are closures that own their inputs, so
 * they can wrap one another freely. Values are clamped and rounded to bytes only on export.
 */
#include "tools/texgen/Canvas.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>

#include <stb_image_write.h>

#include "platform/core/FloatMath.h"

namespace texgen {

namespace {

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Coverage of a pixel by a shape from the signed distance at its centre: one pixel of soft edge.
float coverageOf(float distance) {
    // A centre on the edge gets 0.5; half a pixel inside gives 1 and half a pixel outside gives 0.
    return clamp01(0.5f - distance);
}

// Callback for stb_image_write, which may deliver the file in several pieces, so each is appended;
// `context` is the vector being filled.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

Rgba hex(const std::string& text) {
    assert((text.size() == 7 || text.size() == 9) && text[0] == '#');
    const auto channel = [&](std::size_t at) {
        // Two hex digits to 0..1: "38" is 56, and 56 / 255 is about 0.22.
        return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
}

Rgba mix(const Rgba& from, const Rgba& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Rgba withAlpha(Rgba colour, float alpha) {
    colour.a = alpha;
    return colour;
}

Canvas::Canvas(int width, int height, Rgba background)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, background) {
    assert(width > 0 && height > 0);
}

void Canvas::blend(int x, int y, const Rgba& colour, float coverage) {
    Rgba& under = pixels_[index(x, y)];
    const float a = clamp01(colour.a * coverage);
    // Past this point outA is at least a, hence above zero, and the division below is defined.
    if (a <= 0.0f) return;
    const float outA = a + under.a * (1.0f - a);
    const auto channel = [&](float over, float below) {
        // Colours are weighted by alpha and divided back to stay straight: half-covered white over
        // opaque black gives 0.5 with alpha 1, while over a fully transparent pixel it stays white
        // with alpha 0.5.
        return (over * a + below * under.a * (1.0f - a)) / outA;
    };
    under = {channel(colour.r, under.r), channel(colour.g, under.g), channel(colour.b, under.b), outA};
}

void Canvas::paint(const std::function<Rgba(float x, float y)>& colourAt) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) pixels_[index(x, y)] = colourAt(x + 0.5f, y + 0.5f);
}

void Canvas::fill(const Shape& shape, const Rgba& colour) {
    fill(shape, [&colour](float, float) { return colour; });
}

void Canvas::fill(const Shape& shape, const std::function<Rgba(float x, float y)>& colourAt) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float coverage = coverageOf(shape(px, py));
            // The colour function runs only for pixels the shape touches.
            if (coverage > 0.0f) blend(x, y, colourAt(px, py), coverage);
        }
    }
}

std::vector<std::uint8_t> Canvas::rgba8() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels_.size() * 4);
    // Clamping first keeps the rounded value within a byte; 0.5 becomes 127.5 and rounds to 128.
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); };
    for (const Rgba& p : pixels_) {
        bytes.push_back(byte(p.r));
        bytes.push_back(byte(p.g));
        bytes.push_back(byte(p.b));
        bytes.push_back(byte(p.a));
    }
    return bytes;
}

std::vector<std::uint8_t> Canvas::encodePng() const {
    const std::vector<std::uint8_t> pixels = rgba8();
    std::vector<std::uint8_t> file;
    const int written =
        stbi_write_png_to_func(appendBytes, &file, width_, height_, 4, pixels.data(), width_ * 4);
    assert(written != 0);
    (void)written;
    return file;
}

Shape disc(float centreX, float centreY, float radius) {
    return [=](float x, float y) { return ef::math::hypot(x - centreX, y - centreY) - radius; };
}

Shape roundedBox(float left, float top, float right, float bottom, float radius) {
    const float cx = (left + right) * 0.5f, cy = (top + bottom) * 0.5f;
    // Half-sizes of the inner box whose corners are the arcs' centres; the radius must not exceed
    // half the shorter side, or these turn negative.
    const float hx = (right - left) * 0.5f - radius, hy = (bottom - top) * 0.5f - radius;
    return [=](float x, float y) {
        const float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
        const float outside = ef::math::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        // The first term measures outside the inner box, the second inside it. For a box from 8 to
        // 88 with radius 24, the point (48, 8) gives 24 + 0 - 24 = 0, on the edge.
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Shape polygon(std::vector<float> points) {
    assert(points.size() >= 6 && points.size() % 2 == 0);
    return [points = std::move(points)](float x, float y) {
        const std::size_t n = points.size() / 2;
        float nearest = INFINITY;
        bool inside = false;
        // j trails i by one, so the first edge is the closing one, from the last point to the
        // first.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const float ax = points[2 * j], ay = points[2 * j + 1], bx = points[2 * i],
                        by = points[2 * i + 1];
            const float ex = bx - ax, ey = by - ay, wx = x - ax, wy = y - ay;
            // The clamp keeps the closest point on the edge itself; neighbouring points must
            // differ, as the squared length divides.
            const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            nearest = std::min(nearest, ef::math::hypot(wx - ex * t, wy - ey * t));
            // Even-odd test, flipping for each edge crossed to the right of the point. Comparing
            // both ends with the same strict test counts a shared vertex consistently and skips
            // horizontal edges, so ey is not zero in the division.
            if ((ay > y) != (by > y) && x < ax + (y - ay) * ex / ey) inside = !inside;
        }
        return inside ? -nearest : nearest;
    };
}

Shape outline(Shape shape, float width) {
    return
        [shape = std::move(shape), width](float x, float y) { return std::abs(shape(x, y)) - width * 0.5f; };
}

Shape grown(Shape shape, float pixels) {
    // A negative `pixels` shrinks the shape.
    return [shape = std::move(shape), pixels](float x, float y) { return shape(x, y) - pixels; };
}

}  // namespace texgen
