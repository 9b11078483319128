#pragma once
// Draws frames of the world into an offscreen target (the frame's draw list, then the developer overlay),
// shows them in the window and writes screenshots from them.

#include <memory>
#include <string>

#include "app/RunOptions.h"
#include "platform/core/Result.h"

namespace ef {
class World;
class GlRenderer;
class GlRenderTarget;
}  // namespace ef

namespace edgefall {

class DesktopWindow;
class DevOverlay;

class FramePresenter {
public:
    // Needs the window open; the overlay is made when `developerOverlay`.
    FramePresenter(DesktopWindow& window, bool developerOverlay);
    ~FramePresenter();
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    // Compiles shaders and loads fonts.
    ef::Result<> initialise();
    // Draws `world` at the window's drawable size. `frameMilliseconds` feeds the overlay.
    void draw(ef::World& world, double frameMilliseconds);
    // Shows the last drawn frame in the window.
    void present();
    // Writes the last drawn frame as a PNG; an error names the file.
    ef::Result<> writeScreenshot(const std::string& path) const;
    DevOverlay* overlay() const { return overlay_.get(); }

private:
    DesktopWindow& window_;
    std::unique_ptr<ef::GlRenderer> renderer_;
    std::unique_ptr<ef::GlRenderTarget> target_;
    std::unique_ptr<DevOverlay> overlay_;
};

}  // namespace edgefall
