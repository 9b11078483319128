#pragma once
// Timed work of a world: routines waiting for their time, delayed calls of named operations and delayed
// destructions. Everything is resumed in the routine slot of the frame, earliest first, then in the order
// it was scheduled.

#include <cstdint>
#include <string>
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
    bool empty() const { return routines_.empty() && calls_.empty() && destroys_.empty(); }

private:
    struct RoutineEntry {
        const Component* owner;
        Routine routine;
        double due;
        std::uint64_t dueFrame;  // for WaitFrame: first frame at which it may run
        std::uint64_t order;
    };
    struct CallEntry {
        Ref<Component> owner;
        const Component* ownerAddress;
        std::string operation;
        double due;
        std::uint64_t order;
        bool cancelled;
    };
    struct DestroyEntry {
        Ref<Entity> entity;
        double due;
    };

    struct Executing {
        const Component* owner;
        bool stopRequested;
    };

    // Resumes a routine; returns it if it should be kept waiting.
    bool resumeAndCheck(const Component* owner, Routine& routine);
    void keep(const Component& owner, Routine routine, double now, std::uint64_t frame);

    std::vector<RoutineEntry> routines_;
    std::vector<RoutineEntry> dueRoutines_;  // taken out of routines_ while runDue works through them
    std::vector<CallEntry> dueCalls_;
    std::vector<Executing> executing_;       // routines being resumed right now (they may nest)
    std::vector<CallEntry> calls_;
    std::vector<DestroyEntry> destroys_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace ef
