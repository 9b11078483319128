/*
 * Renders a frame into its own GL target first; showing it and saving it are separate later steps
 * that read that target. So initialise() must come before draw(), and draw() before present() or
 * writeScreenshot(). With the developer overlay on, physics debug lines copied during the world's
 * render step are added to the scene, and the overlay is drawn after the scene, before anything is
 * shown or saved.
 */
#include "app/desktop/FramePresenter.h"

#include "app/desktop/DesktopWindow.h"
#include "app/desktop/DevOverlay.h"
#include "platform/backends/gl/GlRenderTarget.h"
#include "platform/backends/gl/GlRenderer.h"
#include "platform/backends/gl/PngFile.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/DrawList.h"

namespace edgefall {

// Keeps the physics debug lines of the frame (the physics module drops them at the end of the frame,
// before the window draws it).
class DebugLineCapture : public ef::Module {
public:
    static constexpr ef::ModuleOrder kOrder = ef::ModuleOrder::Game;
    explicit DebugLineCapture(ef::World& world) : Module(world) {}
    void onRender(float /*frameSeconds*/) override {
        // Cleared even without a physics module, so lines of an earlier frame do not linger.
        lines_.clear();
        if (const ef::PhysicsWorld* physics = world().findModule<ef::PhysicsWorld>()) {
            for (const ef::DebugLine& line : physics->debugLines())
                lines_.push_back({line.from, line.to, line.colour});
        }
    }
    static std::vector<ef::WorldLine> linesOf(ef::World& world) {
        return world.module<DebugLineCapture>().lines_;
    }

private:
    std::vector<ef::WorldLine> lines_;
};

FramePresenter::FramePresenter(DesktopWindow& window, bool developerOverlay)
    : window_(window),
      renderer_(std::make_unique<ef::GlRenderer>()),
      target_(std::make_unique<ef::GlRenderTarget>()) {
    if (developerOverlay) overlay_ = std::make_unique<DevOverlay>(window.sdlWindow(), window.glContext());
}

// Defined here because the header only forward-declares the types its unique_ptrs delete.
FramePresenter::~FramePresenter() = default;

ef::Result<> FramePresenter::initialise() {
    if (const ef::Result<> ready = renderer_->initialise(); !ready)
        return ef::Error::because("renderer: " + ready.error().line());
    return ef::Done{};
}

void FramePresenter::draw(ef::World& world, double frameMilliseconds) {
    const WindowSize size = window_.drawableSize();
    target_->bind(size.width, size.height);
    ef::DrawList list = ef::collectDrawList(world, size.width, size.height);
    if (overlay_) list.scene.lines = DebugLineCapture::linesOf(world);
    renderer_->draw(list);
    if (overlay_) overlay_->draw(world, frameMilliseconds);
}

void FramePresenter::present() {
    const WindowSize size = window_.drawableSize();
    // The window's size is read anew, as it may have changed since draw() sized the target.
    target_->blitToWindow(size.width, size.height);
    window_.present();
}

ef::Result<> FramePresenter::writeScreenshot(const std::string& path) const {
    std::vector<std::uint8_t> pixels = target_->readPixels();
    // Alpha is the fourth byte of a pixel: indices 3, 7, 11 and so on.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the screen has no transparency
    return ef::writePng(path, target_->width(), target_->height(), pixels);
}

}  // namespace edgefall
