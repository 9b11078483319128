/*
 * Decides from the environment whether there is a display, starts SDL to match, and owns the
 * window, its OpenGL 3.3 core context and SDL's shutdown. The steps of open() depend on their
 * order: video driver, GL attributes, window, context, swap interval. Once the object exists, a
 * failed step returns an error and the destructor undoes what was done. The offscreen choice is
 * kept, since it later decides how video is shut down and whether full screen can be toggled.
 */
#include "app/desktop/DesktopWindow.h"

#include <cstdlib>
#include <string>

#include <SDL2/SDL.h>

namespace edgefall {

namespace {

// A variable that is set but empty counts as unset.
bool nonEmptyEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

// The display the environment names, for messages: "DISPLAY ':0'", "WAYLAND_DISPLAY 'wayland-0'" or both.
std::string namedDisplays() {
    std::string names;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!nonEmptyEnvironment(variable)) continue;
        names += (names.empty() ? "" : " or ") + std::string(variable) + " '" + std::getenv(variable) + "'";
    }
    return names;
}

// SDL's drivers for the window systems the environment names ("wayland,x11", "x11"). Left to itself, SDL
// falls back from a display that does not answer to a driver that draws nowhere, and the game would run
// unseen until killed; held to these, it opens a window there or fails.
std::string namedDrivers() {
    // Wayland comes first when both are named, so SDL tries it before X11.
    std::string drivers = nonEmptyEnvironment("WAYLAND_DISPLAY") ? "wayland" : "";
    if (nonEmptyEnvironment("DISPLAY")) drivers += drivers.empty() ? "x11" : ",x11";
    return drivers;
}

}  // namespace

bool hasDisplay() {
    return nonEmptyEnvironment("DISPLAY") || nonEmptyEnvironment("WAYLAND_DISPLAY");
}

ef::Result<std::unique_ptr<DesktopWindow>> DesktopWindow::open(const WindowSize& size, bool fullscreen,
                                                               bool offscreen) {
    const Uint32 systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | (offscreen ? 0 : SDL_INIT_GAMECONTROLLER);
    if (offscreen) {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0 || SDL_VideoInit("offscreen") != 0) {
            return ef::Error::because(std::string("cannot start SDL's offscreen video: ") + SDL_GetError());
        }
    } else {
        // A driver already chosen in the environment is left alone; SDL gets the list only without
        // one.
        if (!nonEmptyEnvironment("SDL_VIDEODRIVER"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, namedDrivers().c_str());
        if (SDL_InitSubSystem(systems) != 0) {
            // The message is built before SDL_Quit(), while SDL's error text still describes the
            // failure.
            ef::Error error =
                ef::Error::because("cannot open a window on " + namedDisplays() + " (" + SDL_GetError() +
                                   "); without a display variable the game renders offscreen");
            SDL_Quit();
            return error;
        }
    }
    // SDL uses these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    std::unique_ptr<DesktopWindow> window(new DesktopWindow);
    window->offscreen_ = offscreen;
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!offscreen) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen && !offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Offscreen this stays false even when full screen was asked for, matching the flags.
    window->fullscreen_ = fullscreen && !offscreen;
    window->window_ = SDL_CreateWindow("Edgefall", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                       size.height, flags);
    // Returning here destroys `window`, whose destructor skips the null handles and shuts SDL
    // down.
    if (!window->window_) {
        return ef::Error::because(std::string("cannot open a ") + std::to_string(size.width) + "x" +
                                  std::to_string(size.height) + " window: " + SDL_GetError());
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        return ef::Error::because(std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
    // The interval applies to the current context, hence after SDL_GL_MakeCurrent(); zero means
    // SDL accepted it.
    window->vsync_ = !offscreen && SDL_GL_SetSwapInterval(1) == 0;
    return ef::Result<std::unique_ptr<DesktopWindow>>(std::move(window));
}

DesktopWindow::~DesktopWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // Pairs with the direct SDL_VideoInit() call in open(), which bypassed SDL_InitSubSystem().
    if (offscreen_) SDL_VideoQuit();
    SDL_Quit();
}

WindowSize DesktopWindow::drawableSize() const {
    WindowSize size;
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

void DesktopWindow::toggleFullscreen() {
    if (offscreen_) return;
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void DesktopWindow::present() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace edgefall
