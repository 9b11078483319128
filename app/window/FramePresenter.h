#pragma once
// Draws frames of the world into an offscreen target (the frame's draw list, then the overlay, if any),
// shows them in the window and writes screenshots from them.

#include <memory>
#include <string>

#include "app/window/FrameOverlay.h"
#include "platform/core/Result.h"

namespace ef {
class World;
class GlRenderer;
class GlRenderTarget;
}  // namespace ef

namespace edgefall {

class FrameWindow;

class FramePresenter {
public:
    // Needs the window's GL context current. With an overlay, the frame also carries the physics' debug
    // lines.
    explicit FramePresenter(FrameWindow& window, std::unique_ptr<FrameOverlay> overlay = nullptr);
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
    FrameOverlay* overlay() const { return overlay_.get(); }

private:
    FrameWindow& window_;
    std::unique_ptr<ef::GlRenderer> renderer_;
    std::unique_ptr<ef::GlRenderTarget> target_;
    std::unique_ptr<FrameOverlay> overlay_;
};

}  // namespace edgefall
