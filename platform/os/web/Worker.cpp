#include "platform/os/Worker.h"

#include <utility>

namespace ef::os {

// No threads: an ask is noted, and the owner's runAskedWork() makes the run.
struct Worker::State {
    explicit State(std::function<void()> job) : work(std::move(job)) {}

    std::function<void()> work;
    bool pending = false;  // a run was asked for and has not begun
};

Worker::Worker(std::function<void()> work) : state_(std::make_unique<State>(std::move(work))) {}

Worker::~Worker() {
    runAskedWork();
}

void Worker::ask() {
    state_->pending = true;
}

void Worker::runAskedWork() {
    while (state_->pending) {  // an ask made by the work itself gives one more run
        state_->pending = false;
        state_->work();
    }
}

bool Worker::runsInBackground() {
    return false;
}

}  // namespace ef::os
