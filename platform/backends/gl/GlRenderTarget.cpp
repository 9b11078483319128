/*
 * Holds an off-screen colour and depth buffer that a frame is drawn into, then copied to the
 * window or read back. bind comes first: it creates the buffers, and makes them anew when the size
 * changes, which loses their contents. blitToWindow and readPixels use the size that bind stored.
 */
#include "platform/backends/gl/GlRenderTarget.h"

#include <algorithm>

namespace ef {

GlRenderTarget::~GlRenderTarget() {
    release();
}

void GlRenderTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names let bind see that there is nothing to reuse, and make a second release
    // harmless.
    framebuffer_ = colour_ = depth_ = 0;
}

void GlRenderTarget::bind(int width, int height) {
    if (!framebuffer_ || width != width_ || height != height_) {
        release();
        // A window may report a size of 0, for which the target still gets one pixel each way.
        width_ = std::max(width, 1);
        height_ = std::max(height, 1);
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

// Scales the colour to the window when the sizes differ; depth is not copied. Afterwards the
// window's framebuffer is bound, but the viewport is still the target's.
void GlRenderTarget::blitToWindow(int windowWidth, int windowHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> GlRenderTarget::readPixels() const {
    const auto rowBytes = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < height_; ++y) {
        // GL returns the bottom row first, so the rows are copied in reverse. With a 2 by 3 target
        // a row is 8 bytes, and the top row comes from byte 16.
        std::copy_n(bottomUp.begin() +
                        static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(height_ - 1 - y)),
                    rowBytes,
                    topDown.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y)));
    }
    return topDown;
}

}  // namespace ef
