#include "app/desktop/FramePresenter.h"

#include "app/desktop/DesktopWindow.h"
#include "app/desktop/DevOverlay.h"
#include "platform/render/gl/GlRenderTarget.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/PngFile.h"

namespace edgefall {

FramePresenter::FramePresenter(DesktopWindow& window, bool developerOverlay)
    : window_(window),
      renderer_(std::make_unique<ef::GlRenderer>()),
      target_(std::make_unique<ef::GlRenderTarget>()) {
    if (developerOverlay) overlay_ = std::make_unique<DevOverlay>(window.sdlWindow(), window.glContext());
}

FramePresenter::~FramePresenter() = default;

std::string FramePresenter::initialise() {
    std::string error;
    if (!renderer_->initialise(error)) return "renderer: " + error;
    return {};
}

void FramePresenter::draw(ef::World& world, double frameMilliseconds) {
    const WindowSize size = window_.drawableSize();
    target_->bind(size.width, size.height);
    renderer_->render(world, size.width, size.height);
    if (overlay_) overlay_->draw(world, frameMilliseconds);
}

void FramePresenter::present() {
    const WindowSize size = window_.drawableSize();
    target_->blitToWindow(size.width, size.height);
    window_.present();
}

std::string FramePresenter::writeScreenshot(const std::string& path) const {
    std::vector<std::uint8_t> pixels = target_->readPixels();
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the screen has no transparency
    return ef::writePng(path, target_->width(), target_->height(), pixels);
}

}  // namespace edgefall
