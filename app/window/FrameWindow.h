#pragma once
// What the frame loop needs of a window with a GL context, whichever system gave it: the desktop's SDL
// window, or the page's canvas.

#include "app/RunOptions.h"

namespace edgefall {

class FrameWindow {
public:
    virtual ~FrameWindow() = default;

    // The size SDL's mouse events are measured in (the window's own units).
    virtual WindowSize windowSize() const = 0;
    // The size of the surface drawn into, pixels (larger than the window's on a high-density screen).
    virtual WindowSize drawableSize() const = 0;
    // Shows the frame drawn into the default framebuffer.
    virtual void present() = 0;
};

}  // namespace edgefall
