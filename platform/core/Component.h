#pragma once
// Component: a piece of behaviour or data on an entity. The engine calls its hooks at the moments of the
// frame (World.h gives the order). Hook overrides must be public, so that the engine can see which hooks
// a type declares; it calls only those.

#include <cstdint>
#include <string_view>

#include "platform/core/ComponentType.h"
#include "platform/core/Contact.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace ef {

class Entity;
class Transform;
class World;

// Which pass of the immediate-mode drawing hook is running.
enum class GuiEvent { Layout, Repaint, Input };

class Component : public Object {
public:
    ~Component() override;

    Entity& entity() const { return *entity_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    // Enabling or disabling on an active entity calls onEnable / onDisable at once.
    void setEnabled(bool enabled);
    // Enabled and on an entity that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Starts a routine owned by this component: it runs at once to its first wait.
    // An inactive or disabled component cannot start routines (the routine is dropped).
    void startRoutine(Routine routine);
    // Ends every routine of this component.
    void stopAllRoutines();

    // Delayed calls of this component's named operations (see ComponentType).
    void invoke(std::string_view operation, float delaySeconds);
    bool isInvoking(std::string_view operation) const;
    void cancelInvoke(std::string_view operation);
    void cancelInvoke();

    // Calls a named operation of this component; false when there is none or the argument does not fit.
    bool callOperation(std::string_view operation, const OperationArgument& argument = {});

    virtual const ComponentType& type() const = 0;

    // ---- hooks (called by the engine only) ----
    // Every hook runs on the main thread inside World::step (the pause and quit hooks also between frames).
    // Destruction and scene loads are always deferred to the end of the frame, so any hook may ask for
    // them; what a hook may not do is said beside it.
    // The first time the entity is active in the hierarchy (or when added to an active entity). The
    // entity's later components may not have had theirs yet: look them up in onStart to use them.
    virtual void onCreate() {}
    // Each time the component becomes enabled on an active entity.
    virtual void onEnable() {}
    // Each time it stops being enabled and active (also before destruction and when its scene unloads).
    // Routines end right after. May not spawn: what it spawns while a scene unloads stays in the next one.
    virtual void onDisable() {}
    // Once, before the component's first physics step or frame; every component created with it has had
    // its created and enabled hooks.
    virtual void onStart() {}
    // Every frame, with the frame's duration in seconds.
    virtual void onUpdate(float /*frameSeconds*/) {}
    // Every physics step, with the step's duration in seconds (0.02), before the step itself. Velocities
    // it sets and forces it applies act in this step.
    virtual void onFixedUpdate(float /*stepSeconds*/) {}
    // After a physics step, when a collider of this entity starts or stops touching another one. Runs
    // outside the physics library's own callbacks, so it may destroy, spawn and switch colliders; the other
    // side may already read as being destroyed.
    virtual void onContactBegin(const Contact& /*contact*/) {}
    virtual void onContactEnd(const Contact& /*contact*/) {}
    // After a physics step, when a collider enters or leaves a trigger volume (either being the trigger),
    // with the same freedom as the contact hooks.
    virtual void onTriggerBegin(const Contact& /*contact*/) {}
    virtual void onTriggerEnd(const Contact& /*contact*/) {}
    // When the application is paused (true) or resumed (false), between frames. No simulated time passes
    // while paused: a routine or delayed call started here waits for the resume.
    virtual void onApplicationPause(bool /*paused*/) {}
    // When the application quits, before the world is torn down. A scene load or a delayed call asked for
    // here never happens: save what must last at once.
    virtual void onQuit() {}
    // During the immediate-mode drawing pass, once per event kind (up to four times a frame). Draws and
    // reads input only: it may not create, destroy or move entities, since it runs more than once a frame.
    virtual void onImmediateGui(GuiEvent /*event*/) {}
    // When the component or its entity is destroyed (after onDisable). The entity's other components are
    // being destroyed in the same pass: it may not call them or spawn.
    virtual void onDestroy() {}

private:
    friend class Entity;
    friend class World;
    friend class HookList;

    Entity* entity_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;       // enabled on an active entity: in the world's hook lists
    bool destroyed_ = false;  // destruction has been carried out
    std::int32_t hookSlots_[3] = {-1, -1, -1};
};

// Base of a concrete component type: ties the type to its description.
template <class Derived>
class ComponentOf : public Component {
public:
    const ComponentType& type() const override { return ComponentType::of<Derived>(); }
};

namespace detail {

// True when T (or a class between T and Component) declares the hook itself: a member inherited unchanged
// from Component names Component in its pointer-to-member type.
template <class T>
constexpr bool declaresUpdate() {
    return !std::is_same_v<decltype(&T::onUpdate), decltype(&Component::onUpdate)>;
}
template <class T>
constexpr bool declaresFixedUpdate() {
    return !std::is_same_v<decltype(&T::onFixedUpdate), decltype(&Component::onFixedUpdate)>;
}
template <class T>
constexpr bool declaresStart() {
    return !std::is_same_v<decltype(&T::onStart), decltype(&Component::onStart)>;
}
template <class T>
constexpr bool declaresImmediateGui() {
    return !std::is_same_v<decltype(&T::onImmediateGui), decltype(&Component::onImmediateGui)>;
}
template <class T>
constexpr bool declaresApplicationPause() {
    return !std::is_same_v<decltype(&T::onApplicationPause), decltype(&Component::onApplicationPause)>;
}
template <class T>
constexpr bool declaresQuit() {
    return !std::is_same_v<decltype(&T::onQuit), decltype(&Component::onQuit)>;
}
template <class T>
constexpr bool declaresContactEvents() {
    return !std::is_same_v<decltype(&T::onContactBegin), decltype(&Component::onContactBegin)> ||
           !std::is_same_v<decltype(&T::onContactEnd), decltype(&Component::onContactEnd)> ||
           !std::is_same_v<decltype(&T::onTriggerBegin), decltype(&Component::onTriggerBegin)> ||
           !std::is_same_v<decltype(&T::onTriggerEnd), decltype(&Component::onTriggerEnd)>;
}

}  // namespace detail

template <class T>
const ComponentType& ComponentType::of() {
    static const ComponentType type = [] {
        ComponentType t;
        TypeBuilder<T> builder(t);
        T::describe(builder);
        assert(!t.name_.empty() && "describe() must give the type a name");
        if constexpr (detail::declaresUpdate<T>()) t.hooks_ |= kHookUpdate;
        if constexpr (detail::declaresFixedUpdate<T>()) t.hooks_ |= kHookFixedUpdate;
        if constexpr (detail::declaresStart<T>()) t.hooks_ |= kHookStart;
        if constexpr (detail::declaresImmediateGui<T>()) t.hooks_ |= kHookImmediateGui;
        if constexpr (detail::declaresApplicationPause<T>()) t.hooks_ |= kHookApplicationPause;
        if constexpr (detail::declaresQuit<T>()) t.hooks_ |= kHookQuit;
        if constexpr (detail::declaresContactEvents<T>()) t.hooks_ |= kHookContactEvents;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            t.factory_ = [] { return std::unique_ptr<Component>(new T()); };
        } else {
            t.factory_ = [] { return std::unique_ptr<Component>(); };
        }
        t.isInstance_ = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        return t;
    }();
    return type;
}

}  // namespace ef
