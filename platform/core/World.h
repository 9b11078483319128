#pragma once
// World: owns the entities, the engine modules, the clock, input, the scheduler and the scene registry,
// and runs the frame. One frame, in this order:
//   1. input is latched and each module's onInput routes it;
//   2. fixed steps while the accumulator holds one (at most Clock::maxStepsPerFrame): components'
//      physics-step hooks, then each module's onPhysicsStep (the physics step and its contact events);
//   3. first-frame hooks of components that have not had one;
//   4. every-frame hooks;
//   5. routines, delayed calls and delayed destructions that are due;
//   6. tweens, 7. animators and clip events, 8. navigation agents, 9. rendering and immediate drawing;
//   10. end of frame: destructions, then a pending scene load, then each module's onFrameEnd.
// Components first-frame hooks also run before step 2 for components created in an earlier frame, so a
// component always has its first-frame hook before its first physics step.
//
// While the application is paused (or the game holds a pause) a frame is only steps 1, 9 and 10, with the
// modules' paused-frame slot in place of 2 to 8: input reaches the interface (its buttons work and pop), the
// frame is drawn and pending destructions and scene loads happen, but simulated time stands still: no physics
// step, no hook that takes time, no routine, call, animator or agent, and only the tweens marked to run while
// paused.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Input.h"
#include "platform/core/Module.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Scheduler.h"

namespace ef {

namespace detail {
// One object per module type, whose address keys the world's modules: a look-up hashes a pointer, not the
// type's name (modules are looked up many times a frame).
template <class T>
inline constexpr char kModuleTag = 0;
}  // namespace detail

// Components that a hook is called on, in the order they became live. Removal leaves a hole that is
// closed at the end of the frame, so the lists can change while they are walked.
class HookList {
public:
    explicit HookList(int slot) : slot_(slot) {}
    void add(Component& component);
    void remove(Component& component);
    void compact();
    std::size_t size() const { return items_.size(); }
    Component* at(std::size_t i) const { return items_[i]; }

private:
    int slot_;
    std::vector<Component*> items_;
    bool hasHoles_ = false;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- entities ----
    // A new active entity (under `parent`, or at the top level of the active scene).
    Entity& createEntity(std::string name, Entity* parent = nullptr);
    // Destroys the entity and its subtree at the end of the frame (or after `delaySeconds`).
    void destroy(Entity& entity, float delaySeconds = 0.0f);
    // Removes a component at the end of the frame.
    void destroy(Component& component);
    // Spawns a copy of a template at a world pose.
    Entity& spawn(const Prefab& prefab, Vec3 position, Quat rotation);
    // Spawns a copy of a template under `parent`, keeping the template's local placement.
    Entity& spawn(const Prefab& prefab, Entity& parent);
    // Keeps a top-level entity (and its subtree) alive across scene loads.
    void keepAcrossLoads(Entity& entity);
    // The top-level entities, in creation order.
    const std::vector<std::unique_ptr<Entity>>& roots() const { return roots_; }
    Entity* findWithTag(std::string_view tag) const;
    Entity* findByName(std::string_view name) const;
    // The entity at an absolute path of names from the top level ("/Canvas/Panel/Button"), or null.
    Entity* findByPath(std::string_view path) const;
    std::size_t liveObjectCount() const { return objects_->liveCount(); }

    // Defers the hooks of everything created until the batch ends; then the created and enabled hooks of
    // every new active entity run in creation order. Scene loads and spawns use it; batches nest.
    class ConstructionBatch {
    public:
        explicit ConstructionBatch(World& world);
        ~ConstructionBatch();
        ConstructionBatch(const ConstructionBatch&) = delete;
        ConstructionBatch& operator=(const ConstructionBatch&) = delete;

    private:
        World& world_;
    };

    // ---- scenes ----
    SceneRegistry& scenes() { return scenes_; }
    // Loads a scene at the end of this frame: every entity that does not survive loads is destroyed.
    void loadScene(const std::string& name);
    // Loads a scene in the background: the current scene runs on, and the load completes at the end of
    // a later frame.
    void loadSceneInBackground(const std::string& name);
    void reloadActiveScene() { loadScene(activeScene_); }
    // Loads a scene now (outside any frame): for runners and tests. Returns false if it failed.
    bool loadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    bool isLoadingScene() const { return pendingScene_.has_value(); }
    // How many scene loads have completed.
    int sceneLoadCount() const { return sceneLoads_; }

    // ---- time and frames ----
    const Clock& clock() const { return clock_; }
    Clock& clock() { return clock_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    Scheduler& scheduler() { return scheduler_; }
    // Runs one frame of `frameSeconds`.
    void step(float frameSeconds = Clock::kHeadlessFrame);
    void stepFrames(int frames, float frameSeconds = Clock::kHeadlessFrame);
    // Runs whole frames of `frameSeconds` until at least `seconds` have passed; once the application is
    // paused (no simulated time passes) it stops after that frame.
    void stepSeconds(float seconds, float frameSeconds = Clock::kHeadlessFrame);
    // True between the start of a fixed step's hooks and the end of its events.
    bool inFixedStep() const { return inFixedStep_; }
    // Counts the changes that can change some entity's world scale (a local scale set, a new parent), so
    // that what depends on world scales (collider shapes) looks at them only after one.
    std::uint64_t scaleRevision() const { return scaleRevision_; }
    void noteScaleChange() { ++scaleRevision_; }
    // Counts the changes to which entities hear contacts (a component with a contact or trigger hook became
    // live or stopped being live), so that the physics tracks only the pairs someone listens to.
    std::uint64_t contactListenerRevision() const { return contactListenerRevision_; }

    // ---- application ----
    // Pauses (focus lost, minimised: the runner's call) or resumes the application: calls the components'
    // pause hooks. Simulated time stands still while it is paused.
    void setApplicationPaused(bool paused);
    bool applicationPaused() const { return pausedBySystem_; }
    // A pause the game holds (its pause menu): simulated time stands still as while the application is
    // paused, but the components' pause hooks are not called; the application's own pause and resume still
    // reach them while it is held.
    void setPausedByGame(bool paused);
    bool pausedByGame() const { return pausedByGame_; }
    // Whether simulated time stands still, for either pause. Modules hear each change (onApplicationPaused).
    bool simulationPaused() const { return pausedBySystem_ || pausedByGame_; }
    // Calls the quit hooks once.
    void quit();
    bool hasQuit() const { return quit_; }

    // ---- modules ----
    // The module of type T, created on first use and called in its place of the frame schedule
    // (T::kOrder, platform/core/ModuleOrder.h).
    template <class T>
    T& module() {
        static_assert(std::is_same_v<const ModuleOrder, decltype(T::kOrder)>,
                      "a module names its place in the frame schedule: static constexpr ModuleOrder kOrder");
        if (T* existing = findModule<T>()) return *existing;
        auto created = std::make_unique<T>(*this);
        T& result = *created;
        moduleIndex_[&detail::kModuleTag<T>] = created.get();
        addModule(std::move(created), T::kOrder);
        return result;
    }
    template <class T>
    T* findModule() const {
        const auto it = moduleIndex_.find(&detail::kModuleTag<T>);
        return it == moduleIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // ---- used by the engine's modules ----
    // Delivers contact and trigger events to the components of `entity`.
    void dispatchContactBegin(Entity& entity, const Contact& contact);
    void dispatchContactEnd(Entity& entity, const Contact& contact);
    void dispatchTriggerBegin(Entity& entity, const Contact& contact);
    void dispatchTriggerEnd(Entity& entity, const Contact& contact);
    // Runs the immediate-mode drawing hooks for one event kind.
    void runImmediateGui(GuiEvent event);
    const std::shared_ptr<ObjectTable>& objectTable() const { return objects_; }

private:
    friend class Entity;
    friend class Component;

    // Entities and components.
    void registerEntity(Entity& entity);
    void registerComponent(Entity& entity, Component& component);
    void onHierarchyActivated(Entity& top);
    void onHierarchyDeactivated(Entity& top);
    void activateComponent(Component& component);
    void deactivateComponent(Component& component);
    void makeLive(Component& component);
    void makeNotLive(Component& component);
    void runStarts();
    void runSimulation(float frameSeconds);
    // Frames begun so far, paused ones included: what scene loads wait for.
    std::uint64_t frameStamp() const { return clock_.frameCount() + pausedFrames_; }
    // Tells the modules when the simulation stopped or started again.
    void notifyModulesOfPause(bool wasPaused);

    // End of frame.
    void destroyPending();
    void destroyNow(Entity& entity);
    void destroyComponentNow(Component& component);
    void finishSceneLoad();
    bool buildScene(const std::string& name);
    void unloadScene();

    std::shared_ptr<ObjectTable> objects_;
    std::vector<std::unique_ptr<Entity>> roots_;
    // Puts a new module in its place of the schedule; one created while the modules are being called
    // joins after that slot.
    void addModule(std::unique_ptr<Module> module, ModuleOrder order);
    // Calls `hook` on every module in schedule order.
    template <class Hook>
    void forEachModule(const Hook& hook);

    struct ScheduledModule {
        std::unique_ptr<Module> module;
        ModuleOrder order;
    };
    std::vector<ScheduledModule> modules_;   // in schedule order
    std::vector<ScheduledModule> arriving_;  // created while the modules were being called
    bool callingModules_ = false;
    std::unordered_map<const void*, Module*> moduleIndex_;  // by the address of the type's kModuleTag

    HookList updates_{0};
    HookList fixedUpdates_{1};
    HookList guis_{2};
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Entity>> pendingEntityDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    int batchDepth_ = 0;
    std::vector<Ref<Entity>> batchTops_;  // entities created during the batch whose parent is not new

    SceneRegistry scenes_;
    std::string activeScene_;
    struct PendingScene {
        std::string name;
        std::uint64_t readyFrame;  // in frameStamp()
    };
    std::optional<PendingScene> pendingScene_;
    int sceneLoads_ = 0;
    std::uint64_t scaleRevision_ = 0;
    std::uint64_t contactListenerRevision_ = 0;
    std::uint64_t pausedFrames_ = 0;  // frames stepped while paused (the clock counts the others)

    Clock clock_;
    Input input_;
    Scheduler scheduler_;
    bool inFixedStep_ = false;
    bool inFrame_ = false;
    bool pausedBySystem_ = false;
    bool pausedByGame_ = false;
    bool quit_ = false;
    bool tearingDown_ = false;
};

}  // namespace ef
