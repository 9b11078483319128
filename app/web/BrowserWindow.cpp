/*
 * Opens SDL's window on the page's canvas and keeps the drawing surface in step with the canvas's
 * CSS size. Two sizes live side by side: SDL's window size, in which mouse events are measured,
 * and drawable_, in pixels, which followPage() alone changes. open() calls followPage() once, so
 * drawable_ is set before a caller sees the window.
 */
#include "app/web/BrowserWindow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL2/SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace edgefall {

namespace {

constexpr const char* kCanvas = "#canvas";

struct CssSize {
    double width = 0.0;
    double height = 0.0;
};

CssSize canvasCssSize() {
    CssSize size;
    emscripten_get_element_css_size(kCanvas, &size.width, &size.height);
    return size;
}

}  // namespace

ef::Result<std::unique_ptr<BrowserWindow>> BrowserWindow::open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
        return ef::Error::because(std::string("cannot start SDL's video in the page: ") + SDL_GetError());
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Frames are drawn into the GL backend's own target and copied over: the canvas needs no depth, and
    // no alpha (which would let the page show through).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);

    // Owned from here on, so that an early return below runs the destructor, which copes with a
    // missing window or context.
    std::unique_ptr<BrowserWindow> window(new BrowserWindow);
    const CssSize css = canvasCssSize();
    // SDL measures its mouse events in the window's size: the canvas's CSS size at the start, scaled by
    // SDL to the canvas's size at each event.
    const int width = std::max(1, static_cast<int>(std::lround(css.width)));
    const int height = std::max(1, static_cast<int>(std::lround(css.height)));
    window->window_ = SDL_CreateWindow("Edgefall", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                       height, SDL_WINDOW_OPENGL);
    if (!window->window_)
        return ef::Error::because(std::string("cannot open SDL's window on the page's canvas: ") +
                                  SDL_GetError());
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_)
        return ef::Error::because(std::string("this browser gives no WebGL 2 context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(window->window_, window->context_);
    window->followPage();
    return std::move(window);
}

BrowserWindow::~BrowserWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // Ends all of SDL, not just its video, so whatever else uses SDL must be gone by now.
    // BrowserRun declares its window before its presenter and sound, which are therefore destroyed
    // first.
    SDL_Quit();
}

WindowSize BrowserWindow::windowSize() const {
    WindowSize size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

WindowSize BrowserWindow::drawableSize() const {
    return drawable_;
}

bool BrowserWindow::followPage() {
    const CssSize css = canvasCssSize();
    // With a device ratio of 3, a canvas of 390 by 844 CSS pixels gets a surface of 780 by 1688; a
    // ratio below 1 counts as 1.
    pixelRatio_ = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kLargestPixelRatio);
    const WindowSize wanted{std::max(1, static_cast<int>(std::lround(css.width * pixelRatio_))),
                            std::max(1, static_cast<int>(std::lround(css.height * pixelRatio_)))};
    // Setting a canvas's size clears it even when the size is the same, so an unchanged size must
    // return here.
    if (wanted == drawable_) return false;
    emscripten_set_canvas_element_size(kCanvas, wanted.width, wanted.height);
    drawable_ = wanted;
    return true;
}

}  // namespace edgefall
