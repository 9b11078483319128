/*
 * Finds the icon picture inside a data folder and hands its decoded pixels to SDL as the window's
 * icon. A picture that fails to load, has an unexpected size in bytes or gets no surface returns
 * an error before the window is touched.
 */
#include "app/desktop/WindowIcon.h"

#include <cstdint>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/render/Texture.h"

namespace edgefall {

std::filesystem::path windowIconFile(const std::filesystem::path& dataFolder) {
    return dataFolder / "icons" / "edgefall-64.png";
}

ef::Result<> setWindowIcon(SDL_Window* window, const std::filesystem::path& png) {
    const ef::Result<std::shared_ptr<ef::Texture>> loaded = ef::Texture::loadPng(png.string());
    if (!loaded) return loaded.error();
    const ef::Texture& picture = *loaded.value();
    // SDL copies the pixels into the window's icon; the surface only borrows them for the call.
    std::vector<std::uint8_t> pixels = picture.pixels();
    // The surface reads height rows of width * 4 bytes straight from this buffer, so a 64 by 64
    // picture must hold exactly 16384 bytes.
    if (pixels.size() != static_cast<std::size_t>(picture.width()) * picture.height() * 4)
        return ef::Error{png.string(), "", "the picture cannot be decoded"};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), picture.width(), picture.height(), 32, picture.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return ef::Error{png.string(), "", SDL_GetError()};
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
    return ef::Done{};
}

}  // namespace edgefall
