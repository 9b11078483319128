/*
 * Owns the entity trees, takes components through their lifecycle and runs each frame. A component
 * passes through activateComponent, which creates and enables it, then runStarts, then the
 * per-frame loops, until deactivateComponent and one of the destroy functions end it. Hooks may
 * create, disable or destroy things at almost any point, so destroy only queues, work lists hold
 * weak references, and hook lists get holes instead of shrinking. step then settles all this at
 * the end of the frame: queued destructions first, then a pending scene load, then compaction.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace ef {

namespace {

// Parents come before their children. Children are reached by index with the count read again each
// turn, so a visit may append some.
template <class Visit>
void preOrder(Entity& entity, const Visit& visit) {
    visit(entity);
    for (int i = 0; i < entity.childCount(); ++i) preOrder(*entity.child(i), visit);
}

}  // namespace

// ---------------------------------------------------------------- HookList

void HookList::add(Component& component) {
    // The component remembers its own index, so remove needs no search; a negative index means it
    // is not in this list.
    component.hookSlots_[slot_] = static_cast<std::int32_t>(items_.size());
    items_.push_back(&component);
}

void HookList::remove(Component& component) {
    const std::int32_t index = component.hookSlots_[slot_];
    if (index < 0) return;
    // A hole keeps the other indices steady while a loop is walking the list: with A, B, C,
    // removing B leaves C at 2, so C is neither skipped nor called twice. Loops must therefore
    // test for null.
    items_[static_cast<std::size_t>(index)] = nullptr;
    component.hookSlots_[slot_] = -1;
    hasHoles_ = true;
}

void HookList::compact() {
    if (!hasHoles_) return;
    // Keeps the order of the remaining components but moves them, so their stored indices are
    // rewritten below. Must not run inside a loop over the same list.
    std::erase(items_, nullptr);
    for (std::size_t i = 0; i < items_.size(); ++i)
        items_[i]->hookSlots_[slot_] = static_cast<std::int32_t>(i);
    hasHoles_ = false;
}

// ---------------------------------------------------------------- construction

World::World() : objects_(std::make_shared<ObjectTable>()) {}

void World::addModule(std::unique_ptr<Module> module, ModuleOrder order) {
    // Inserting now could move the vector that forEachModule is walking, so the module waits in
    // arriving_.
    if (callingModules_) {
        arriving_.push_back({std::move(module), order});
        return;
    }
    // After every module of the same or an earlier place: equal places keep their creation order.
    const auto at = std::upper_bound(modules_.begin(), modules_.end(), order,
                                     [](ModuleOrder o, const ScheduledModule& m) { return o < m.order; });
    modules_.insert(at, {std::move(module), order});
}

template <class Hook>
void World::forEachModule(const Hook& hook) {
    // A hook may lead to another forEachModule; just the outermost call clears the flag and lets
    // waiting modules in. A module that arrives during a pass misses that pass.
    const bool outer = !callingModules_;
    callingModules_ = true;
    for (ScheduledModule& scheduled : modules_) hook(*scheduled.module);
    if (!outer) return;
    callingModules_ = false;
    std::vector<ScheduledModule> arrived = std::move(arriving_);
    arriving_.clear();
    for (ScheduledModule& m : arrived) addModule(std::move(m.module), m.order);
}

World::~World() {
    // From here on destroy ignores requests, so hooks run by the teardown cannot queue more work.
    tearingDown_ = true;
    // Destroy entities while the modules they use are still there, newest first.
    while (!roots_.empty()) destroyNow(*roots_.back());
    // Drops timed work still waiting, such as delayed destructions, before the modules go, last in
    // order first.
    scheduler_.clear();
    while (!modules_.empty()) modules_.pop_back();
}

// Batches nest. While the depth is above zero, new entities and components are recorded but their
// hooks don't run.
World::ConstructionBatch::ConstructionBatch(World& world) : world_(world) {
    ++world_.batchDepth_;
}

World::ConstructionBatch::~ConstructionBatch() {
    if (--world_.batchDepth_ > 0) return;
    // Taken out before any hook runs, because a hook may open a batch of its own and fill
    // batchTops_ again.
    std::vector<Ref<Entity>> tops = std::move(world_.batchTops_);
    world_.batchTops_.clear();
    // Two passes: every recorded subtree is marked finished before the first hook runs, so a hook
    // in one never finds another still under construction.
    for (const auto& ref : tops) {
        if (Entity* top = ref.get()) preOrder(*top, [](Entity& e) { e.underConstruction_ = false; });
    }
    // An entity can be listed more than once, for example after gaining two components;
    // activateComponent passes over what is already live.
    for (const auto& ref : tops) {
        if (Entity* top = ref.get()) world_.onHierarchyActivated(*top);
    }
}

Entity& World::createEntity(std::string name, Entity* parent) {
    std::unique_ptr<Entity> entity(new Entity(*this, std::move(name)));
    Entity& created = *entity;
    created.parent_ = parent;
    // The transform has its own parent pointer, which has to agree with the entity's parent_.
    created.transform_.parent_ = parent ? &parent->transform_ : nullptr;
    created.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    (parent ? parent->children_ : roots_).push_back(std::move(entity));
    // Comes after the parent is set, since registerEntity reads parent_ to decide whether this is
    // the top of a new subtree.
    registerEntity(created);
    return created;
}

void World::registerEntity(Entity& entity) {
    entity.registerIn(objects_);
    if (batchDepth_ == 0) return;
    entity.underConstruction_ = true;
    // Just the top of each new subtree is recorded. For a new root R with child A that is R alone,
    // as activation reaches A from it; a copy spawned under an existing parent is a top itself.
    if (!entity.parent_ || !entity.parent_->underConstruction_) batchTops_.emplace_back(entity);
}

void World::registerComponent(Entity& entity, Component& component) {
    if (batchDepth_ > 0) {
        // Also covers a component added to an entity that existed before the batch, which
        // registerEntity never recorded.
        batchTops_.emplace_back(entity);
        return;
    }
    if (entity.activeInHierarchy_) activateComponent(component);
}

// ---------------------------------------------------------------- activation

void World::onHierarchyActivated(Entity& top) {
    // First mark the subtree active, so that hooks see a consistent hierarchy; then run the hooks.
    const auto mark = [](Entity& e, const auto& self) -> void {
        e.activeInHierarchy_ = e.activeSelf_ && (!e.parent_ || e.parent_->activeInHierarchy_);
        // An entity switched off by itself ends the walk here, so nothing below it becomes active.
        if (!e.activeInHierarchy_) return;
        for (const auto& c : e.children_) self(*c, self);
    };
    mark(top, mark);
    // Inside a batch only the flags are set; the end of the outermost batch calls this again and
    // runs the hooks.
    if (batchDepth_ > 0) return;

    const auto run = [this](Entity& e, const auto& self) -> void {
        if (!e.activeInHierarchy_) return;
        // Size and active flag are read again each turn: a hook may add a component, which is then
        // reached, or deactivate the entity, which ends the loop.
        for (std::size_t i = 0; i < e.components_.size() && e.activeInHierarchy_; ++i) {
            activateComponent(*e.components_[i]);
        }
        for (int i = 0; i < e.childCount(); ++i) self(*e.child(i), self);
    };
    run(top, run);
}

void World::onHierarchyDeactivated(Entity& top) {
    // All flags are cleared before the first onDisable, so a hook sees the whole subtree inactive.
    preOrder(top, [](Entity& e) { e.activeInHierarchy_ = false; });
    preOrder(top, [this](Entity& e) {
        for (std::size_t i = 0; i < e.components_.size(); ++i) deactivateComponent(*e.components_[i]);
    });
}

void World::activateComponent(Component& c) {
    if (c.destroyed_) return;
    if (!c.created_) {
        // Set before the hook, so that coming back here from inside onCreate doesn't run it twice.
        c.created_ = true;
        c.onCreate();
    }
    // onCreate has run even for a disabled component. The state is tested after it because the
    // hook may have disabled the component or deactivated its entity.
    if (c.live_ || !c.enabled_ || !c.entity_->activeInHierarchy_) return;
    // Live before onEnable, so a component that disables itself in that hook is taken out again by
    // deactivateComponent.
    makeLive(c);
    c.onEnable();
}

void World::deactivateComponent(Component& c) {
    if (!c.live_) return;
    makeNotLive(c);
    c.onDisable();
    // After the hook, so a routine started in onDisable ends too. Delayed calls are left waiting;
    // the destroy functions cancel those.
    scheduler_.stopRoutines(c);
}

void World::makeLive(Component& c) {
    c.live_ = true;
    const ComponentType& type = c.type();
    // The lists hold just the components that override the hook, so a frame doesn't visit the
    // rest.
    if (type.overrides(kHookUpdate)) updates_.add(c);
    if (type.overrides(kHookFixedUpdate)) fixedUpdates_.add(c);
    if (type.overrides(kHookImmediateGui)) guis_.add(c);
    if (type.overrides(kHookContactEvents)) {
        ++c.entity_->contactListeners_;
        ++contactListenerRevision_;
    }
    // onStart waits for the next runStarts, which comes before the component's first update.
    if (!c.started_) pendingStarts_.emplace_back(c);
}

void World::makeNotLive(Component& c) {
    c.live_ = false;
    // No test of the type is needed: remove ignores a component that isn't in the list.
    updates_.remove(c);
    fixedUpdates_.remove(c);
    guis_.remove(c);
    // Has to mirror the test in makeLive, or the entity's listener count would drift.
    if (c.type().overrides(kHookContactEvents)) {
        --c.entity_->contactListeners_;
        ++contactListenerRevision_;
    }
}

void World::runStarts() {
    // An onStart may bring more components to life; they are queued meanwhile and started by the
    // next turn of this loop, in the same call.
    while (!pendingStarts_.empty()) {
        std::vector<Ref<Component>> pending = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (const auto& ref : pending) {
            Component* c = ref.get();
            // A component enabled, disabled and enabled again before its start is queued twice;
            // the second entry stops here.
            if (!c || c->started_) continue;
            if (!c->live_) continue;  // it is queued again when it next becomes live
            c->started_ = true;
            if (c->type().overrides(kHookStart)) c->onStart();
        }
    }
}

// ---------------------------------------------------------------- destruction

void World::destroy(Entity& entity, float delaySeconds) {
    if (tearingDown_) return;
    if (delaySeconds > 0.0f) {
        // The delay is in simulated time, so it doesn't run down while paused. A zero or negative
        // delay skips this and is queued for the end of the frame.
        scheduler_.scheduleDestroy(entity, clock_.time() + static_cast<double>(delaySeconds));
        return;
    }
    // Also true for a child of an entity already asked for: it goes with its ancestor and needs no
    // entry of its own.
    if (entity.destroying_) return;
    // The whole subtree reads as being destroyed from the request on, so that modules can drop it at once.
    preOrder(entity, [](Entity& e) { e.destroying_ = true; });
    pendingEntityDestroys_.emplace_back(entity);
    forEachModule([&](Module& m) { m.onDestroyRequested(entity); });
}

void World::destroy(Component& component) {
    if (tearingDown_) return;
    pendingComponentDestroys_.emplace_back(component);
}

void World::destroyPending() {
    // onDestroy hooks may ask for more destructions; the loop goes on until both queues stay
    // empty, so those happen in the same frame.
    while (!pendingEntityDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        std::vector<Ref<Component>> components = std::move(pendingComponentDestroys_);
        pendingComponentDestroys_.clear();
        for (const auto& ref : components) {
            if (Component* c = ref.get()) destroyComponentNow(*c);
        }
        std::vector<Ref<Entity>> entities = std::move(pendingEntityDestroys_);
        pendingEntityDestroys_.clear();
        for (const auto& ref : entities) {
            if (Entity* e = ref.get()) destroyNow(*e);
        }
    }
}

void World::destroyNow(Entity& entity) {
    entity.destroying_ = true;
    // Disable hooks for the live part of the subtree, then destroy hooks for everything created.
    preOrder(entity, [this](Entity& e) {
        // The whole subtree is disabled before any onDestroy below, so no hook there finds a
        // relative still live.
        e.activeInHierarchy_ = false;
        e.destroying_ = true;
        for (std::size_t i = 0; i < e.components_.size(); ++i) deactivateComponent(*e.components_[i]);
    });
    preOrder(entity, [this](Entity& e) {
        for (std::size_t i = 0; i < e.components_.size(); ++i) {
            Component& c = *e.components_[i];
            // Needed although deactivateComponent stops routines: it returns early for a component
            // that isn't live.
            scheduler_.stopRoutines(c);
            scheduler_.cancelCalls(c);
            // onDestroy pairs with onCreate: a component whose entity was never active had no
            // onCreate and is only marked destroyed.
            if (c.created_ && !c.destroyed_) {
                c.destroyed_ = true;
                c.onDestroy();
            }
            c.destroyed_ = true;
        }
    });
    auto& siblings = entity.parent_ ? entity.parent_->children_ : roots_;
    const auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &entity; });
    if (it == siblings.end()) return;
    // Taken out of its list before it is deleted, so anything run by the destructors finds the
    // list without it.
    std::unique_ptr<Entity> doomed = std::move(*it);
    siblings.erase(it);
    doomed.reset();
}

void World::destroyComponentNow(Component& c) {
    deactivateComponent(c);
    scheduler_.stopRoutines(c);
    scheduler_.cancelCalls(c);
    if (c.created_ && !c.destroyed_) c.onDestroy();
    c.destroyed_ = true;
    auto& list = c.entity_->components_;
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

// ---------------------------------------------------------------- spawning

Entity& World::spawn(const Prefab& prefab, Vec3 position, Quat rotation) {
    // Holds the hooks back until the pose is set, so onCreate and onEnable see the final position.
    // They run before the caller gets the reference, unless an outer batch is open.
    ConstructionBatch batch(*this);
    Entity& copy = prefab.build(*this, nullptr);
    copy.transform().setPositionAndRotation(position, rotation);
    return copy;
}

Entity& World::spawn(const Prefab& prefab, Entity& parent) {
    ConstructionBatch batch(*this);
    // No pose is set here: the copy keeps the local one the prefab builds it with.
    return prefab.build(*this, &parent);
}

void World::keepAcrossLoads(Entity& entity) {
    // The flag goes on the root because unloadScene looks at roots only; the entity's whole tree
    // survives with it.
    entity.root().survivesLoads_ = true;
}

Entity* World::findWithTag(std::string_view tag) const {
    Entity* found = nullptr;
    for (const auto& root : roots_) {
        preOrder(*root, [&](Entity& e) {
            // preOrder can't stop early, so the first match is kept and later ones ignored.
            // Inactive entities don't count here, while findByName accepts them.
            if (!found && e.activeInHierarchy_ && e.tag_ == tag) found = &e;
        });
        if (found) break;
    }
    return found;
}

Entity* World::findByName(std::string_view name) const {
    Entity* found = nullptr;
    for (const auto& root : roots_) {
        preOrder(*root, [&](Entity& e) {
            if (!found && e.name() == name) found = &e;
        });
        if (found) break;
    }
    return found;
}

Entity* World::findByPath(std::string_view path) const {
    // For "/Level/Door" the first turn looks for "Level" among the roots, the second for "Door"
    // below it. A path without the leading slash finds nothing.
    if (path.empty() || path.front() != '/') return nullptr;
    Entity* at = nullptr;
    std::size_t start = 1;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view name =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (!at) {
            // The first root of that name is taken for good: if the rest of the path isn't below
            // it, a second root with the same name is not tried.
            for (const auto& root : roots_) {
                if (root->name() == name) {
                    at = root.get();
                    break;
                }
            }
        } else {
            at = at->findChild(name);
        }
        if (!at || slash == std::string_view::npos) return at;
        start = slash + 1;
    }
    return at;
}

// ---------------------------------------------------------------- scenes

// Loads count the world's frames, paused ones included, so that a load asked for while paused happens.
void World::loadScene(const std::string& name) {
    // A newer request replaces a waiting one. Asked between frames at stamp 10, the load is ready
    // at 11; asked during a frame, that frame's end can take it.
    pendingScene_ = PendingScene{name, inFrame_ ? frameStamp() : frameStamp() + 1};
}

void World::loadSceneInBackground(const std::string& name) {
    // Outside a frame the next frame is the current one; the load lands at the end of the one after.
    const std::uint64_t current = inFrame_ ? frameStamp() : frameStamp() + 1;
    // One frame later than loadScene: between frames at stamp 10 this gives 12 instead of 11.
    pendingScene_ = PendingScene{name, current + 1};
}

bool World::loadSceneNow(const std::string& name) {
    // Dropped first, so an older request can't replace this scene at the end of a frame; one made
    // by the hooks run below stays.
    pendingScene_.reset();
    unloadScene();
    return buildScene(name);
}

void World::unloadScene() {
    // Modules hear of it while the old scene's entities still exist.
    forEachModule([](Module& m) { m.onSceneUnloading(); });
    // Collected first, because destroyNow edits roots_ and its hooks may change it further.
    std::vector<Ref<Entity>> doomed;
    for (const auto& root : roots_) {
        if (!root->survivesLoads_) doomed.emplace_back(*root);
    }
    for (const auto& ref : doomed) {
        if (Entity* e = ref.get()) destroyNow(*e);
    }
}

bool World::buildScene(const std::string& name) {
    const SceneRegistry::Builder* builder = scenes_.find(name);
    // Both callers have unloaded the old scene by now, so after this failure only the surviving
    // entities remain and activeScene_ keeps its old name.
    if (!builder) {
        log::error("scene '" + name + "' is not registered");
        return false;
    }
    activeScene_ = name;
    ++sceneLoads_;
    // Hooks run when this goes out of scope, after the builder has finished, so they find the
    // complete scene.
    ConstructionBatch batch(*this);
    return (*builder)(*this);
}

void World::finishSceneLoad() {
    if (!pendingScene_ || frameStamp() < pendingScene_->readyFrame) return;
    const std::string name = pendingScene_->name;
    // Cleared before the unload, so a load requested by a hook of either scene is kept and served
    // by a later frame.
    pendingScene_.reset();
    unloadScene();
    buildScene(name);
}

// ---------------------------------------------------------------- the frame

void World::step(float frameSeconds) {
    inFrame_ = true;
    input_.latch();
    forEachModule([&](Module& m) { m.onInput(); });
    // Paused (also by what the input just did): the interface and the drawing only, no simulated time.
    const bool paused = simulationPaused();
    if (paused) {
        ++pausedFrames_;  // where an unpaused frame counts itself (Clock::beginFrame)
        forEachModule([&](Module& m) { m.onPausedFrame(frameSeconds); });
    } else {
        runSimulation(frameSeconds);
    }
    const float dt = paused ? 0.0f : clock_.frameSeconds();
    forEachModule([&](Module& m) { m.onRender(dt); });

    // Before the scene load, so entities already asked for go in the usual way first; compaction
    // follows once the update loops are over.
    destroyPending();
    finishSceneLoad();
    updates_.compact();
    fixedUpdates_.compact();
    guis_.compact();
    forEachModule([&](Module& m) { m.onFrameEnd(); });
    inFrame_ = false;
}

// The part of a frame that takes simulated time: fixed steps, hooks, scheduled work, tweens, animators,
// agents.
void World::runSimulation(float frameSeconds) {
    // With 0 steps the fixed updates and physics are skipped, but starts and updates below still
    // run.
    const int steps = clock_.beginFrame(frameSeconds);
    const float fixed = clock_.fixedStepSeconds();
    for (int s = 0; s < steps; ++s) {
        // In every step, so a component brought to life by the step before gets onStart before its
        // first fixed update.
        runStarts();
        inFixedStep_ = true;
        for (std::size_t i = 0; i < fixedUpdates_.size(); ++i) {
            Component* c = fixedUpdates_.at(i);
            // Null is a hole left by remove. A component added during the loop is reached but
            // passed over until runStarts has started it.
            if (c && c->started_) c->onFixedUpdate(fixed);
        }
        forEachModule([&](Module& m) { m.onPhysicsStep(fixed); });
        inFixedStep_ = false;
        clock_.countFixedStep();
    }
    runStarts();
    const float dt = clock_.frameSeconds();
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        Component* c = updates_.at(i);
        if (c && c->started_) c->onUpdate(dt);
    }
    // After the updates: a delayed call they schedule that is already due runs in this frame,
    // whereas a routine they start resumes in the next one at the earliest.
    scheduler_.runDue(clock_.time(), clock_.frameCount());
    forEachModule([&](Module& m) { m.onTweens(dt); });
    forEachModule([&](Module& m) { m.onAnimation(dt); });
    forEachModule([&](Module& m) { m.onNavigation(dt); });
}

void World::stepFrames(int frames, float frameSeconds) {
    for (int i = 0; i < frames; ++i) step(frameSeconds);
}

void World::stepSeconds(float seconds, float frameSeconds) {
    // The clock adds up frame lengths and can land a hair short of the target; the small slack
    // avoids an extra frame for that.
    const double end = clock_.time() + static_cast<double>(seconds) - 1e-9;
    while (clock_.time() < end) {
        step(frameSeconds);
        if (simulationPaused()) return;  // simulated time stands still: it would never pass
    }
}

void World::runImmediateGui(GuiEvent event) {
    for (std::size_t i = 0; i < guis_.size(); ++i) {
        Component* c = guis_.at(i);
        if (c && c->started_) c->onImmediateGui(event);
    }
}

// ---------------------------------------------------------------- application and events

namespace {

template <class Call>
void forEachLiveComponent(const std::vector<std::unique_ptr<Entity>>& roots, HookBits hook,
                          const Call& call) {
    // Targets are gathered before the first call, so handlers may change the trees freely. A
    // component they create isn't called, and one they disable still is.
    std::vector<Ref<Component>> targets;
    for (const auto& root : roots) {
        preOrder(*root, [&](Entity& e) {
            for (const auto& c : e.components()) {
                if (c->isActiveAndEnabled() && c->type().overrides(hook)) targets.emplace_back(*c);
            }
        });
    }
    for (const auto& ref : targets) {
        if (Component* c = ref.get()) call(*c);
    }
}

template <class Call>
void forEachLiveComponentOf(Entity& entity, const Call& call) {
    // Index loop: a handler may add components; a destroyed entity keeps its components until frame end.
    for (std::size_t i = 0; i < entity.components().size(); ++i) {
        Component& c = *entity.components()[i];
        // Tested right before each call, so a component disabled by an earlier handler is left
        // out.
        if (c.isActiveAndEnabled()) call(c);
    }
}

}  // namespace

void World::setApplicationPaused(bool paused) {
    if (pausedBySystem_ == paused) return;
    // Read before the flag changes, so notifyModulesOfPause can tell whether the combined state
    // really changed.
    const bool was = simulationPaused();
    pausedBySystem_ = paused;
    // Goes out on every change by the system, even if the simulation was already paused; the last
    // call below reports only a change of the combined state.
    forEachLiveComponent(roots_, kHookApplicationPause, [&](Component& c) { c.onApplicationPause(paused); });
    forEachModule([&](Module& m) { m.onApplicationPause(paused); });
    notifyModulesOfPause(was);
}

void World::setPausedByGame(bool paused) {
    if (pausedByGame_ == paused) return;
    const bool was = simulationPaused();
    pausedByGame_ = paused;
    // Components get no hook for a pause by the game; only modules are told.
    notifyModulesOfPause(was);
}

void World::notifyModulesOfPause(bool wasPaused) {
    const bool paused = simulationPaused();
    if (paused == wasPaused) return;
    forEachModule([&](Module& m) { m.onApplicationPaused(paused); });
}

void World::quit() {
    if (quit_) return;
    // Set before the hooks, so a quit called from onQuit does nothing.
    quit_ = true;
    forEachLiveComponent(roots_, kHookQuit, [](Component& c) { c.onQuit(); });
}

// Reaches the live components of this entity alone, in their list order; parents and children are
// not told.
void World::dispatchContactBegin(Entity& entity, const Contact& contact) {
    forEachLiveComponentOf(entity, [&](Component& c) { c.onContactBegin(contact); });
}
void World::dispatchContactEnd(Entity& entity, const Contact& contact) {
    forEachLiveComponentOf(entity, [&](Component& c) { c.onContactEnd(contact); });
}
void World::dispatchTriggerBegin(Entity& entity, const Contact& contact) {
    forEachLiveComponentOf(entity, [&](Component& c) { c.onTriggerBegin(contact); });
}
void World::dispatchTriggerEnd(Entity& entity, const Contact& contact) {
    forEachLiveComponentOf(entity, [&](Component& c) { c.onTriggerEnd(contact); });
}

}  // namespace ef
