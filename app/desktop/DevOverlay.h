#pragma once
// The developer overlay (--dev): frame time, entity count and the scene tree, drawn over the game in a
// window docked at the bottom-left corner that starts folded, so that it covers none of the game's buttons.

#include <memory>

union SDL_Event;
struct SDL_Window;

namespace ef {
class World;
}

namespace edgefall {

class DevOverlay {
public:
    // Needs the window's context to be current.
    DevOverlay(SDL_Window* window, void* glContext);
    ~DevOverlay();
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    // Lets the overlay see an event; true when it wants it for itself (typing, dragging a panel).
    bool handle(const SDL_Event& event);
    // Draws over the bound framebuffer. `frameMilliseconds` is the wall time of the last frame.
    void draw(ef::World& world, double frameMilliseconds);
};

}  // namespace edgefall
