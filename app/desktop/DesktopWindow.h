#pragma once
// The SDL window and its OpenGL 3.3 core context. Without a display (no $DISPLAY or $WAYLAND_DISPLAY)
// the window is an offscreen surface of SDL's offscreen driver, which still gives a GL context, so
// rendering and screenshots work anywhere.

#include <memory>
#include <string>

#include "app/RunOptions.h"
#include "app/window/FrameWindow.h"
#include "platform/core/Result.h"

struct SDL_Window;

namespace edgefall {

// True when a window system is reachable.
bool hasDisplay();

class DesktopWindow final : public FrameWindow {
public:
    ~DesktopWindow() override;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Opens the window and makes its context current, or says why it cannot.
    static ef::Result<std::unique_ptr<DesktopWindow>> open(const WindowSize& size, bool fullscreen,
                                                           bool offscreen);

    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }
    bool offscreen() const { return offscreen_; }
    WindowSize windowSize() const override;
    WindowSize drawableSize() const override;
    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    void present() override;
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
