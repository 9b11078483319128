#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/World.h"

namespace ef {

namespace {
// Simulated times are sums of float frame lengths; a due time this close counts as reached.
constexpr double kDueTolerance = 1e-6;

// Heap order: the earliest due time on top, then the earliest scheduled.
template <class Timer>
bool later(const Timer& a, const Timer& b) {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
}

const std::vector<std::uint32_t> kNoSlots;
}  // namespace

// ---------------------------------------------------------------- the timer queue

template <class Entry>
void Scheduler::TimerQueue<Entry>::push(double due, std::uint64_t order, const Component* owner,
                                        Entry entry) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[slot] = Slot{std::move(entry), owner, true};
    if (owner) byOwner_[owner].push_back(slot);
    heap_.push_back(Timer{due, order, slot});
    std::push_heap(heap_.begin(), heap_.end(), later<Timer>);
    ++live_;
}

template <class Entry>
const typename Scheduler::TimerQueue<Entry>::Timer* Scheduler::TimerQueue<Entry>::top() {
    while (!heap_.empty() && !slots_[heap_.front().slot].used) {
        free_.push_back(heap_.front().slot);  // a dropped entry's slot is free once its timer is gone
        std::pop_heap(heap_.begin(), heap_.end(), later<Timer>);
        heap_.pop_back();
    }
    return heap_.empty() ? nullptr : &heap_.front();
}

template <class Entry>
Entry Scheduler::TimerQueue<Entry>::take() {
    const std::uint32_t slot = heap_.front().slot;
    std::pop_heap(heap_.begin(), heap_.end(), later<Timer>);
    heap_.pop_back();
    Entry entry = std::move(slots_[slot].entry);
    release(slot);
    free_.push_back(slot);
    return entry;
}

template <class Entry>
void Scheduler::TimerQueue<Entry>::drop(std::uint32_t slot) {
    if (!slots_[slot].used) return;
    // Ended now (a routine's frame is destroyed as `ended` goes, after the queue is consistent again, in
    // case that schedules more); the slot is reused once its timer comes off the heap.
    Entry ended = std::move(slots_[slot].entry);
    slots_[slot].entry = Entry{};
    release(slot);
}

template <class Entry>
void Scheduler::TimerQueue<Entry>::release(std::uint32_t slot) {
    Slot& s = slots_[slot];
    s.used = false;
    --live_;
    if (!s.owner) return;
    const auto it = byOwner_.find(s.owner);
    if (it == byOwner_.end()) return;
    std::vector<std::uint32_t>& mine = it->second;
    const auto at = std::find(mine.begin(), mine.end(), slot);
    if (at != mine.end()) {
        *at = mine.back();
        mine.pop_back();
    }
    if (mine.empty()) byOwner_.erase(it);
    s.owner = nullptr;
}

template <class Entry>
const std::vector<std::uint32_t>& Scheduler::TimerQueue<Entry>::ofOwner(const Component* owner) const {
    const auto it = byOwner_.find(owner);
    return it == byOwner_.end() ? kNoSlots : it->second;
}

template <class Entry>
void Scheduler::TimerQueue<Entry>::clear() {
    slots_.clear();
    free_.clear();
    heap_.clear();
    byOwner_.clear();
    live_ = 0;
}

// ---------------------------------------------------------------- routines

bool Scheduler::resumeAndCheck(const Component* owner, Routine& routine) {
    executing_.push_back(Executing{owner, false});
    const bool running = routine.resume();
    const bool stopped = executing_.back().stopRequested;
    executing_.pop_back();
    return running && !stopped;
}

void Scheduler::keep(const Component& owner, Routine routine, double now, std::uint64_t frame) {
    const auto& promise = routine.promise();
    double due = now;
    if (promise.wait == Routine::promise_type::Wait::Seconds)
        due = now + static_cast<double>(promise.seconds);
    // Either way it never completes within the frame that started it.
    routines_.push(due, nextOrder_++, &owner, RoutineEntry{&owner, std::move(routine), frame + 1});
}

void Scheduler::start(Component& owner, Routine routine, double now, std::uint64_t frame) {
    if (!resumeAndCheck(&owner, routine)) return;
    keep(owner, std::move(routine), now, frame);
}

void Scheduler::stopRoutines(const Component& owner) {
    for (auto& executing : executing_) {
        if (executing.owner == &owner) executing.stopRequested = true;
    }
    while (!routines_.ofOwner(&owner).empty()) routines_.drop(routines_.ofOwner(&owner).back());
    for (auto& due : dueRoutines_) {
        if (due.entry.owner == &owner) {
            due.entry.owner = nullptr;
            due.entry.routine = Routine();
        }
    }
}

// ---------------------------------------------------------------- delayed calls and destructions

void Scheduler::scheduleCall(Component& owner, std::string operation, double due) {
    calls_.push(due, nextOrder_++, &owner,
                CallEntry{Ref<Component>(owner), &owner, std::move(operation), false});
}

bool Scheduler::hasCall(const Component& owner, std::string_view operation) const {
    auto& calls = const_cast<TimerQueue<CallEntry>&>(calls_);  // looking only
    for (std::uint32_t slot : calls.ofOwner(&owner)) {
        if (calls.at(slot).operation == operation) return true;
    }
    return std::any_of(dueCalls_.begin(), dueCalls_.end(), [&](const CallEntry& e) {
        return !e.cancelled && e.ownerAddress == &owner && e.operation == operation;
    });
}

void Scheduler::cancelCalls(const Component& owner, std::string_view operation) {
    const std::vector<std::uint32_t> mine = calls_.ofOwner(&owner);  // a copy: dropping edits the index
    for (std::uint32_t slot : mine) {
        if (calls_.at(slot).operation == operation) calls_.drop(slot);
    }
    for (auto& entry : dueCalls_) {
        if (entry.ownerAddress == &owner && entry.operation == operation) entry.cancelled = true;
    }
}

void Scheduler::cancelCalls(const Component& owner) {
    while (!calls_.ofOwner(&owner).empty()) calls_.drop(calls_.ofOwner(&owner).back());
    for (auto& entry : dueCalls_) {
        if (entry.ownerAddress == &owner) entry.cancelled = true;
    }
}

void Scheduler::scheduleDestroy(Entity& entity, double due) {
    destroys_.push(due, nextOrder_++, nullptr, DestroyEntry{Ref<Entity>(entity)});
}

// ---------------------------------------------------------------- the frame's run

void Scheduler::runDue(double now, std::uint64_t frame) {
    const double limit = now + kDueTolerance;

    // Take out what is due now, earliest first, so that work scheduled while it runs waits for a later
    // frame. Routines kept during this frame are due no sooner than the next one: they wait in the queue.
    std::vector<DueRoutine> notYet;
    while (const auto* timer = routines_.top()) {
        if (timer->due > limit) break;
        const double due = timer->due;
        const std::uint64_t order = timer->order;
        RoutineEntry entry = routines_.take();
        if (frame >= entry.dueFrame) {
            dueRoutines_.push_back(DueRoutine{std::move(entry), due, order});
        } else {
            notYet.push_back(DueRoutine{std::move(entry), due, order});
        }
    }
    for (DueRoutine& wait : notYet) {
        const Component* owner = wait.entry.owner;
        routines_.push(wait.due, wait.order, owner, std::move(wait.entry));
    }
    while (const auto* timer = calls_.top()) {
        if (timer->due > limit) break;
        dueCalls_.push_back(calls_.take());
    }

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
        const Component* owner = dueRoutines_[i].entry.owner;
        if (!owner) continue;
        Routine routine = std::move(dueRoutines_[i].entry.routine);
        if (resumeAndCheck(owner, routine)) keep(*owner, std::move(routine), now, frame);
    }
    dueRoutines_.clear();

    // Destructions in the order they were asked for.
    std::vector<std::pair<std::uint64_t, Ref<Entity>>> doomed;
    while (const auto* timer = destroys_.top()) {
        if (timer->due > limit) break;
        const std::uint64_t order = timer->order;
        doomed.emplace_back(order, destroys_.take().entity);
    }
    std::sort(doomed.begin(), doomed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, ref] : doomed) {
        if (Entity* entity = ref.get()) entity->world().destroy(*entity);
    }
}

void Scheduler::clear() {
    for (auto& executing : executing_) executing.stopRequested = true;
    routines_.clear();
    calls_.clear();
    destroys_.clear();
    for (auto& due : dueRoutines_) {
        due.entry.owner = nullptr;
        due.entry.routine = Routine();
    }
    for (auto& entry : dueCalls_) entry.cancelled = true;
}

}  // namespace ef
