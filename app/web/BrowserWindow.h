#pragma once
// The page's canvas (#canvas) as the game's window: SDL's window on it, with an OpenGL ES 3.0 context
// (WebGL 2). The page lays the canvas over the whole viewport in CSS; before each frame the drawing
// surface takes the canvas's CSS size times the device's pixel ratio, at most kLargestPixelRatio, so that
// a turned phone or a resized window is drawn sharp at its new size without drawing more pixels than a
// phone can fill at speed.

#include <memory>

#include "app/window/FrameWindow.h"
#include "platform/core/Result.h"

struct SDL_Window;

namespace edgefall {

class BrowserWindow final : public FrameWindow {
public:
    // Drawing pixels per CSS pixel, at most: a phone's 3 (or 2.625) would draw over twice the pixels of 2,
    // for a sharpness the eye hardly sees at arm's length.
    static constexpr double kLargestPixelRatio = 2.0;

    ~BrowserWindow() override;
    BrowserWindow(const BrowserWindow&) = delete;
    BrowserWindow& operator=(const BrowserWindow&) = delete;

    // Opens SDL's window on the canvas and makes its WebGL 2 context current, or says why it cannot.
    static ef::Result<std::unique_ptr<BrowserWindow>> open();

    WindowSize windowSize() const override;
    WindowSize drawableSize() const override;
    // Nothing to do: the browser shows what was drawn once the frame's callback returns.
    void present() override {}

    // Sizes the drawing surface after the canvas's CSS size and the pixel ratio (once a frame, before its
    // input is taken: the pointer's pixels are the surface's); true when the surface changed size.
    bool followPage();
    // Drawing pixels per CSS pixel now.
    double pixelRatio() const { return pixelRatio_; }

private:
    BrowserWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    WindowSize drawable_;
    double pixelRatio_ = 1.0;
};

}  // namespace edgefall
