#pragma once
// The SDL window and its OpenGL 3.3 core context. Without a display (no $DISPLAY or $WAYLAND_DISPLAY)
// the window is an offscreen surface of SDL's offscreen driver, which still gives a GL context, so
// rendering and screenshots work anywhere.

#include <memory>
#include <string>

#include "app/RunOptions.h"
#include "platform/core/Result.h"

struct SDL_Window;

namespace edgefall {

// True when a window system is reachable.
bool hasDisplay();

class DesktopWindow {
public:
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Opens the window and makes its context current, or says why it cannot.
    static ef::Result<std::unique_ptr<DesktopWindow>> open(const WindowSize& size, bool fullscreen,
                                                           bool offscreen);

    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }
    bool offscreen() const { return offscreen_; }
    // Size of the drawable surface in pixels (differs from the window size on high-density screens).
    WindowSize drawableSize() const;
    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    // Shows the frame drawn into the default framebuffer.
    void present();
    // Whether presenting waits for the display's refresh.
    bool vsync() const { return vsync_; }

private:
    DesktopWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    bool fullscreen_ = false;
    bool vsync_ = false;
};

}  // namespace edgefall
