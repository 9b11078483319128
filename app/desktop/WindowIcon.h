#pragma once
// The window's icon (what a window manager shows in the title bar and the task switcher: X11's
// _NET_WM_ICON), from a PNG of the data folder: the game's icon, data/icons/edgefall-64.png.

#include <filesystem>

#include "platform/core/Result.h"

struct SDL_Window;

namespace edgefall {

// The icon file in a data folder.
std::filesystem::path windowIconFile(const std::filesystem::path& dataFolder);

// Gives `window` the picture of `png`, or says why not (the window then keeps no icon).
ef::Result<> setWindowIcon(SDL_Window* window, const std::filesystem::path& png);

}  // namespace edgefall
