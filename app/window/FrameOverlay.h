#pragma once
// Something drawn over the game's frame that takes some of the window's events for itself (the desktop's
// developer overlay).

union SDL_Event;

namespace ef {
class World;
}

namespace edgefall {

class FrameOverlay {
public:
    virtual ~FrameOverlay() = default;

    // Lets the overlay see an event first; true when it takes it (typing, dragging a panel).
    virtual bool handle(const SDL_Event& event) = 0;
    // Draws over the bound framebuffer. `frameMilliseconds` is the wall time of the last frame.
    virtual void draw(ef::World& world, double frameMilliseconds) = 0;
};

}  // namespace edgefall
