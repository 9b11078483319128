#pragma once
// Screenshots of a world as the runner writes them (its offscreen GL writer, at one screen size), kept by
// name in a scratch folder and read back as pictures: for tests that look at what was drawn. Without a
// display SDL draws offscreen; no sound device is opened.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/RunOptions.h"
#include "app/desktop/DesktopRun.h"
#include "tests/support/FailureText.h"
#include "tests/support/Picture.h"
#include "tests/support/TempFolder.h"

namespace eftest {

class Screenshots {
public:
    Screenshots(int width, int height) : width_(width), height_(height), writer_(writerFor(width, height)) {}

    int width() const { return width_; }  // pixels
    int height() const { return height_; }

    // Draws `world` into the picture `name`: "" when it was written, else why not.
    std::string draw(ef::World& world, const std::string& name) const {
        return failureOf(writer_(world, file(name).string()));
    }
    // The picture `name` (a test failure and an empty picture when it was not drawn).
    Picture read(const std::string& name) const { return readPicture(file(name)); }
    std::filesystem::path file(const std::string& name) const { return folder() / (name + ".png"); }
    // The scratch folder, removed with everything in it at the end.
    const std::filesystem::path& folder() const { return scratch_.path(); }

private:
    static edgefall::ScreenshotWriter writerFor(int width, int height) {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        edgefall::RunOptions options;
        options.size = {width, height};
        return edgefall::offscreenScreenshotWriter(options);
    }

    int width_;
    int height_;
    edgefall::ScreenshotWriter writer_;
    TempFolder scratch_;
};

}  // namespace eftest
