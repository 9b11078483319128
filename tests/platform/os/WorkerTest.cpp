// Background work: runs away from the asking thread, asks made before a run share it, and the worker's end
// makes the run still asked for.

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/os/Worker.h"

namespace {

// Work that can be held inside its run until released.
struct HeldWork {
    void run() {
        std::unique_lock<std::mutex> lock(mutex);
        ++runs;
        running = true;
        changed.notify_all();
        changed.wait(lock, [this] { return released; });
        running = false;
        thread = std::this_thread::get_id();
    }
    void waitUntilRunning() {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return running; });
    }
    void release() {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        changed.notify_all();
    }
    std::mutex mutex;
    std::condition_variable changed;
    bool running = false;
    bool released = false;
    int runs = 0;
    std::thread::id thread;
};

TEST(Worker, AsksDuringARunGiveOneMoreRunAndTheEndMakesIt) {
    ASSERT_TRUE(ef::os::Worker::runsInBackground()) << "this platform has threads";
    HeldWork work;
    {
        ef::os::Worker worker([&work] { work.run(); });
        worker.ask();
        work.waitUntilRunning();  // on the worker's thread, while this one goes on
        worker.ask();
        worker.ask();
        worker.ask();
        work.release();
    }  // the end waits for the run asked for during the first
    EXPECT_EQ(work.runs, 2);
    EXPECT_NE(work.thread, std::this_thread::get_id());
}

TEST(Worker, NothingRunsUnlessAsked) {
    std::atomic<int> runs{0};
    {
        ef::os::Worker worker([&runs] { ++runs; });
    }
    EXPECT_EQ(runs.load(), 0);
}

// With a thread of its own or without one (the WebAssembly build, where runAskedWork makes the run): the
// work asked for is done by the worker's end, and an ask made by the work itself gives one more run.
TEST(Worker, AskedWorkIsDoneByTheEndAndAnAskFromTheWorkGivesOneMoreRun) {
    int runs = 0;
    {
        ef::os::Worker* self = nullptr;
        ef::os::Worker worker([&runs, &self] {
            if (++runs == 1) self->ask();
        });
        self = &worker;
        worker.ask();
        worker.runAskedWork();
    }
    EXPECT_EQ(runs, 2);
}

}  // namespace
