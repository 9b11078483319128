#pragma once
// The developer overlay (--dev): frame time, entity count and the scene tree, drawn over the game in a
// window docked at the bottom-left corner that starts folded, so that it covers none of the game's buttons.

#include "app/window/FrameOverlay.h"

struct SDL_Window;

namespace ef {
class World;
}

namespace edgefall {

class DevOverlay final : public FrameOverlay {
public:
    // Needs the window's context to be current.
    DevOverlay(SDL_Window* window, void* glContext);
    ~DevOverlay() override;
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    bool handle(const SDL_Event& event) override;
    void draw(ef::World& world, double frameMilliseconds) override;
};

}  // namespace edgefall
