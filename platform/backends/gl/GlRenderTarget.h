#pragma once
// An offscreen framebuffer (RGBA8 colour, 24-bit depth) that frames are drawn into. It is copied to the
// window each frame, and read back for screenshots, so a screenshot is the same with or without a
// display.

#include <cstdint>
#include <vector>

#include "platform/backends/gl/GlApi.h"

namespace ef {

class GlRenderTarget {
public:
    GlRenderTarget() = default;
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    // (Re)creates the buffers when the size changed, and binds the target for drawing. Pixels.
    void bind(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // Copies the target to the default framebuffer (the window).
    void blitToWindow(int windowWidth, int windowHeight) const;
    // The pixels, RGBA, rows from the top of the image down.
    std::vector<std::uint8_t> readPixels() const;

private:
    void release();

    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace ef
