#pragma once
// Work that runs away from the frame: one job, run again each time it is asked for. Where the platform has
// threads it runs on a thread of its own, started with the Worker; where it has none (the browser build)
// it runs on the owner's thread inside runAskedWork(), which the owner calls at the end of every frame.
// The job itself must be safe to run on another thread than the one that asks for it.

#include <functional>
#include <memory>

namespace ef::os {

class Worker {
public:
    explicit Worker(std::function<void()> work);
    // Makes the run asked for, if any, waits for it, then stops.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Asks for a run. Asks made before a run begins are all served by that one run; an ask made during a
    // run gives one more run after it.
    void ask();
    // Runs the work now if it was asked for, where the platform has no threads; nothing where it has.
    void runAskedWork();
    // Whether the work runs on a thread of its own.
    static bool runsInBackground();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace ef::os
