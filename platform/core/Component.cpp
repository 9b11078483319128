/*
 * Connects a component to its entity, world and type description. Changes of the enabled flag go
 * to the world, which activates or deactivates the component; routines and delayed calls go to the
 * world's scheduler, keyed by this component. Operations are looked up by name in the type.
 */
#include "platform/core/Component.h"

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace ef {

Component::~Component() = default;

Transform& Component::transform() const {
    return entity_->transform();
}

World& Component::world() const {
    return entity_->world();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, so on an inactive entity only the flag changes and no hook runs
    // here.
    if (destroyed_ || !entity_->activeInHierarchy()) return;
    World& w = world();
    if (w.batchDepth_ > 0) return;  // the end of the batch activates it
    if (enabled) {
        w.activateComponent(*this);
    } else {
        w.deactivateComponent(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && entity_->activeInHierarchy() && !destroyed_;
}

void Component::startRoutine(Routine routine) {
    // Inside a batch enabled_ may already be true while live_ is still false; a routine started
    // then is dropped.
    if (!live_) return;
    World& w = world();
    w.scheduler().start(*this, std::move(routine), w.clock().time(), w.clock().frameCount());
}

void Component::stopAllRoutines() {
    world().scheduler().stopRoutines(*this);
}

void Component::invoke(std::string_view operation, float delaySeconds) {
    // Checked now, so an unknown name is logged at the call and nothing is scheduled.
    if (!type().findOperation(operation)) {
        log::error("invoke: " + type().name() + " has no operation '" + std::string(operation) + "'",
                   entity_);
        return;
    }
    World& w = world();
    // The due time is absolute world time: a delay of 0.5 asked for at 3.0 falls due at 3.5.
    w.scheduler().scheduleCall(*this, std::string(operation),
                               w.clock().time() + static_cast<double>(delaySeconds));
}

bool Component::isInvoking(std::string_view operation) const {
    return world().scheduler().hasCall(*this, operation);
}

void Component::cancelInvoke(std::string_view operation) {
    world().scheduler().cancelCalls(*this, operation);
}

void Component::cancelInvoke() {
    world().scheduler().cancelCalls(*this);
}

bool Component::callOperation(std::string_view operation, const OperationArgument& argument) {
    const OperationInfo* info = type().findOperation(operation);
    if (!info) return false;
    // Runs at once, unlike invoke; false can also come from the operation's own call.
    return info->call(*this, argument);
}

// A linear search in which the first match wins. The result points into the type's own list, so
// callers must not free it.
const FieldInfo* ComponentType::findField(std::string_view name) const {
    for (const auto& f : fields_) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

const OperationInfo* ComponentType::findOperation(std::string_view name) const {
    for (const auto& o : operations_) {
        if (o.name == name) return &o;
    }
    return nullptr;
}

}  // namespace ef
