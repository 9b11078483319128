#pragma once
// An engine module (physics, tweens, animation, navigation, rendering, the store...) owned by a world.
// The world calls each module in its slot of the frame, in the order of the frame schedule
// (ModuleOrder.h). Every hook runs on the main thread, between frames' input and their end.

#include "platform/core/ModuleOrder.h"

namespace ef {

class Entity;
class World;

class Module {
public:
    explicit Module(World& world) : world_(world) {}
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
    virtual ~Module() = default;

    World& world() const { return world_; }

    // Each hook runs on the main thread, in schedule order among the modules. A module created while the
    // modules are being called joins from the next slot. Destruction and scene loads asked for in a hook
    // happen at the end of the frame, as for components.

    // Once per frame right after input is latched, before any physics step: route input to what it drives
    // (button bindings run from here). May not step the world or load a scene now.
    virtual void onInput() {}
    // Once per physics step, after the components' physics-step hooks: step the simulation and deliver
    // contact and trigger events.
    virtual void onPhysicsStep(float /*stepSeconds*/) {}
    // Once per frame in the tween slot.
    virtual void onTweens(float /*frameSeconds*/) {}
    // Once per frame while the application is paused, in the tween slot's place: what the interface
    // animates while simulated time stands still. `frameSeconds` is the frame's length as the runner gave it.
    // May not move simulated time on (no physics step, no routine).
    virtual void onPausedFrame(float /*frameSeconds*/) {}
    // Once per frame in the animation slot (animators and clip events).
    virtual void onAnimation(float /*frameSeconds*/) {}
    // Once per frame in the navigation slot (agents).
    virtual void onNavigation(float /*frameSeconds*/) {}
    // Once per frame in the render slot: draw, then run the immediate-mode drawing pass. Reads the world
    // as the frame left it; may not create or destroy entities.
    virtual void onRender(float /*frameSeconds*/) {}
    // At the very end of the frame, after destructions and scene loads: hand on what the frame changed
    // (saves, flushes). A destruction or scene load asked for here waits for the end of the next frame.
    virtual void onFrameEnd() {}
    // Just before the entities of a scene are destroyed by a scene load. May not load another scene.
    virtual void onSceneUnloading() {}
    // Right after destruction of `top` and its subtree was requested (World::destroy without a delay, or
    // when the delay runs out). They read as being destroyed from then on and go at the end of the frame.
    // Called from inside whatever hook asked: drop references, do not destroy or spawn.
    virtual void onDestroyRequested(Entity& /*top*/) {}
    // When the application itself pauses or resumes (World::setApplicationPaused: focus lost, minimised),
    // whether or not the game holds a pause too, after the components' pause hooks. A phone may end a
    // paused application without another call: what must outlive the process is made durable here.
    virtual void onApplicationPause(bool /*paused*/) {}
    // When simulated time stops for a pause (the application's: focus lost, minimised; or one the game
    // holds) or starts again, after the components' pause hooks. May come between frames.
    virtual void onApplicationPaused(bool /*paused*/) {}

private:
    World& world_;
};

}  // namespace ef
