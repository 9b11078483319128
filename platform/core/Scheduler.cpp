#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/World.h"

namespace ef {

namespace {
// Simulated times are sums of float frame lengths; a due time this close counts as reached.
constexpr double kDueTolerance = 1e-6;
}  // namespace

bool Scheduler::resumeAndCheck(const Component* owner, Routine& routine) {
    executing_.push_back(Executing{owner, false});
    const bool running = routine.resume();
    const bool stopped = executing_.back().stopRequested;
    executing_.pop_back();
    return running && !stopped;
}

void Scheduler::keep(const Component& owner, Routine routine, double now, std::uint64_t frame) {
    const auto& promise = routine.promise();
    RoutineEntry entry{&owner, std::move(routine), now, frame + 1, nextOrder_++};
    if (promise.wait == Routine::promise_type::Wait::Seconds) {
        entry.due = now + static_cast<double>(promise.seconds);
        entry.dueFrame = frame + 1;  // a wait never completes within the frame that started it
    }
    routines_.push_back(std::move(entry));
}

void Scheduler::start(Component& owner, Routine routine, double now, std::uint64_t frame) {
    if (!resumeAndCheck(&owner, routine)) return;
    keep(owner, std::move(routine), now, frame);
}

void Scheduler::stopRoutines(const Component& owner) {
    for (auto& executing : executing_) {
        if (executing.owner == &owner) executing.stopRequested = true;
    }
    std::erase_if(routines_, [&](const RoutineEntry& e) { return e.owner == &owner; });
    for (auto& entry : dueRoutines_) {
        if (entry.owner == &owner) {
            entry.owner = nullptr;
            entry.routine = Routine();
        }
    }
}

void Scheduler::scheduleCall(Component& owner, std::string operation, double due) {
    calls_.push_back(CallEntry{Ref<Component>(owner), &owner, std::move(operation), due, nextOrder_++, false});
}

bool Scheduler::hasCall(const Component& owner, std::string_view operation) const {
    const auto matches = [&](const CallEntry& e) {
        return !e.cancelled && e.ownerAddress == &owner && e.operation == operation;
    };
    return std::any_of(calls_.begin(), calls_.end(), matches) ||
           std::any_of(dueCalls_.begin(), dueCalls_.end(), matches);
}

void Scheduler::cancelCalls(const Component& owner, std::string_view operation) {
    const auto matches = [&](const CallEntry& e) { return e.ownerAddress == &owner && e.operation == operation; };
    std::erase_if(calls_, matches);
    for (auto& entry : dueCalls_) {
        if (matches(entry)) entry.cancelled = true;
    }
}

void Scheduler::cancelCalls(const Component& owner) {
    std::erase_if(calls_, [&](const CallEntry& e) { return e.ownerAddress == &owner; });
    for (auto& entry : dueCalls_) {
        if (entry.ownerAddress == &owner) entry.cancelled = true;
    }
}

void Scheduler::scheduleDestroy(Entity& entity, double due) { destroys_.push_back(DestroyEntry{Ref<Entity>(entity), due}); }

void Scheduler::runDue(double now, std::uint64_t frame) {
    const auto isDue = [&](double due) { return due <= now + kDueTolerance; };

    // Take out what is due now, so that work scheduled while it runs waits for a later frame.
    for (auto it = routines_.begin(); it != routines_.end();) {
        if (isDue(it->due) && frame >= it->dueFrame) {
            dueRoutines_.push_back(std::move(*it));
            it = routines_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (isDue(it->due)) {
            dueCalls_.push_back(std::move(*it));
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(dueRoutines_.begin(), dueRoutines_.end(), [](const RoutineEntry& a, const RoutineEntry& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    std::stable_sort(dueCalls_.begin(), dueCalls_.end(), [](const CallEntry& a, const CallEntry& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });

    // Delayed calls first, then routines; each in due order. Entries cancelled meanwhile are skipped.
    for (std::size_t i = 0; i < dueCalls_.size(); ++i) {
        if (dueCalls_[i].cancelled) continue;
        Component* owner = dueCalls_[i].owner.get();
        if (!owner) continue;
        const std::string operation = dueCalls_[i].operation;
        owner->callOperation(operation);
    }
    dueCalls_.clear();

    for (std::size_t i = 0; i < dueRoutines_.size(); ++i) {
        const Component* owner = dueRoutines_[i].owner;
        if (!owner) continue;
        Routine routine = std::move(dueRoutines_[i].routine);
        if (resumeAndCheck(owner, routine)) keep(*owner, std::move(routine), now, frame);
    }
    dueRoutines_.clear();

    for (auto it = destroys_.begin(); it != destroys_.end();) {
        if (!isDue(it->due)) {
            ++it;
            continue;
        }
        Entity* entity = it->entity.get();
        it = destroys_.erase(it);
        if (entity) entity->world().destroy(*entity);
    }
}

void Scheduler::clear() {
    for (auto& executing : executing_) executing.stopRequested = true;
    routines_.clear();
    calls_.clear();
    destroys_.clear();
    for (auto& entry : dueRoutines_) {
        entry.owner = nullptr;
        entry.routine = Routine();
    }
    for (auto& entry : dueCalls_) entry.cancelled = true;
}

}  // namespace ef
