#pragma once
// Timed work of a world: routines waiting for their time, delayed calls of named operations and delayed
// destructions. Everything is resumed in the routine slot of the frame, earliest first, then in the order
// it was scheduled.
//
// Each kind waits in a timer queue (a heap ordered by due time, then by order of scheduling), so a frame
// looks only at what is due. Work that ends early (a stopped routine, a cancelled call) is dropped at once
// and its place in the heap skipped when it comes up. An index by owner answers "does it have any" and
// ends an owner's work without walking the rest.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace ef {

class Entity;

class Scheduler {
public:
    // Runs `routine` to its first wait; keeps it if it is still running.
    void start(Component& owner, Routine routine, double now, std::uint64_t frame);
    void stopRoutines(const Component& owner);

    void scheduleCall(Component& owner, std::string operation, double due);
    bool hasCall(const Component& owner, std::string_view operation) const;
    void cancelCalls(const Component& owner, std::string_view operation);
    void cancelCalls(const Component& owner);

    void scheduleDestroy(Entity& entity, double due);

    // Resumes every routine, call and destruction that is due at `now` in frame `frame`. Work scheduled
    // while this runs waits for a later frame.
    void runDue(double now, std::uint64_t frame);
    // Forgets everything (the world is being torn down or a scene is unloading).
    void clear();
    bool empty() const { return routines_.live() == 0 && calls_.live() == 0 && destroys_.live() == 0; }

private:
    struct RoutineEntry {
        const Component* owner = nullptr;
        Routine routine;
        std::uint64_t dueFrame = 0;  // for WaitFrame: first frame at which it may run
    };
    struct CallEntry {
        Ref<Component> owner;
        const Component* ownerAddress = nullptr;
        std::string operation;
        bool cancelled = false;
    };
    struct DestroyEntry {
        Ref<Entity> entity;
    };

    // Entries of one kind in slots, a heap of (due, order, slot) over them, and the slots of each owner.
    template <class Entry>
    class TimerQueue {
    public:
        struct Timer {
            double due;
            std::uint64_t order;
            std::uint32_t slot;
        };
        void push(double due, std::uint64_t order, const Component* owner, Entry entry);
        // The earliest waiting timer, or null; dropped entries are cleared off the top first.
        const Timer* top();
        // Takes the top timer's entry out of the queue.
        Entry take();
        // Drops the entry in `slot` (its owner's work ended).
        void drop(std::uint32_t slot);
        Entry& at(std::uint32_t slot) { return slots_[slot].entry; }
        // The slots of `owner`'s waiting entries (empty when it has none).
        const std::vector<std::uint32_t>& ofOwner(const Component* owner) const;
        std::size_t live() const { return live_; }
        void clear();

    private:
        struct Slot {
            Entry entry;
            const Component* owner = nullptr;
            bool used = false;
        };
        void release(std::uint32_t slot);

        std::vector<Slot> slots_;
        std::vector<std::uint32_t> free_;
        std::vector<Timer> heap_;
        std::unordered_map<const Component*, std::vector<std::uint32_t>> byOwner_;
        std::size_t live_ = 0;
    };

    struct Executing {
        const Component* owner;
        bool stopRequested;
    };
    struct DueRoutine {
        RoutineEntry entry;
        double due;
        std::uint64_t order;
    };

    // Resumes a routine; returns it if it should be kept waiting.
    bool resumeAndCheck(const Component* owner, Routine& routine);
    void keep(const Component& owner, Routine routine, double now, std::uint64_t frame);

    TimerQueue<RoutineEntry> routines_;
    TimerQueue<CallEntry> calls_;
    TimerQueue<DestroyEntry> destroys_;
    std::vector<DueRoutine> dueRoutines_;  // taken out of the queue while runDue works through them
    std::vector<CallEntry> dueCalls_;
    std::vector<Executing> executing_;  // routines being resumed right now (they may nest)
    std::uint64_t nextOrder_ = 0;
};

}  // namespace ef
