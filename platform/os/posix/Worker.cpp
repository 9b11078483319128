#include "platform/os/Worker.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace ef::os {

struct Worker::State {
    explicit State(std::function<void()> job) : work(std::move(job)) {}

    void run() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            asked.wait(lock, [this] { return pending || stopping; });
            if (!pending) return;  // stopping, and nothing left to do
            pending = false;
            lock.unlock();
            work();
            lock.lock();
        }
    }

    std::function<void()> work;
    std::mutex mutex;
    std::condition_variable asked;
    bool pending = false;   // a run was asked for and has not begun
    bool stopping = false;  // the owner is going away: the thread ends once nothing is pending
    std::thread thread;
};

Worker::Worker(std::function<void()> work) : state_(std::make_unique<State>(std::move(work))) {
    state_->thread = std::thread([state = state_.get()] { state->run(); });
}

Worker::~Worker() {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->stopping = true;
    }
    state_->asked.notify_one();
    state_->thread.join();
}

void Worker::ask() {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->pending = true;
    }
    state_->asked.notify_one();
}

void Worker::runAskedWork() {}

bool Worker::runsInBackground() {
    return true;
}

}  // namespace ef::os
