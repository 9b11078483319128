/*
 * Sends batches one at a time on a background thread and adds up their outcomes in report_. send()
 * queues jobs and starts the thread when the first one waits; run() takes them in order and calls
 * the transfer without holding the lock. mutex_ guards the queue, the flags, the generation and
 * the report, and changed_ wakes both run() and waitUntilIdle(). A failure held in report_ makes
 * send() give batches back until takeReport() or abandon() clears it.
 */
#include "platform/sdk/AnalyticsUploader.h"

namespace ef {

// The lock is released before the join, because run() needs it to see stopping_ and return. The
// same flag makes a transfer under way abandon itself when it next asks.
AnalyticsUploader::~AnalyticsUploader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void AnalyticsUploader::send(const std::string& endpoint, std::chrono::milliseconds timeout,
                             std::vector<Batch> batches) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (Batch& batch : batches) {
            if (!report_.failure.empty()) {
                report_.givenBack += batch.events;  // held back until the failure is taken
            } else {
                waiting_.push_back(Job{endpoint, timeout, std::move(batch)});
            }
        }
        // Not started when all batches were given back. A thread started here first waits for the
        // mutex held by this call.
        if (!thread_.joinable() && !waiting_.empty()) thread_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

AnalyticsUploader::Report AnalyticsUploader::takeReport() {
    std::lock_guard<std::mutex> lock(mutex_);
    Report report = std::move(report_);
    // Moving from the report leaves its plain counts as they were; without this reset they would
    // be reported again.
    report_ = Report{};
    return report;
}

void AnalyticsUploader::abandon() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        waiting_.clear();
        report_ = Report{};
        // run() compares this with the number it noted before sending: a batch begun at 3 finds 4
        // afterwards, and its result is dropped.
        ++generation_;
    }
    changed_.notify_all();
}

bool AnalyticsUploader::idle() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return waiting_.empty() && !sending_;
}

bool AnalyticsUploader::waitUntilIdle(std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return waiting_.empty() && !sending_; });
}

// Called with mutex_ held.
void AnalyticsUploader::giveBackWaiting() {
    for (const Job& job : waiting_) report_.givenBack += job.batch.events;
    waiting_.clear();
}

void AnalyticsUploader::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) return;
        Job job = std::move(waiting_.front());
        waiting_.pop_front();
        // Set under the same lock that took the job out, so idle() cannot see an empty queue while
        // a batch is about to go out.
        sending_ = true;
        const std::uint64_t generation = generation_;
        // Released for the transfer, so that send() and takeReport() do not wait for the network,
        // and so that `cancelled` can take the mutex itself.
        lock.unlock();
        // Asked by the transfer every so often.
        const auto cancelled = [this, generation] {
            std::lock_guard<std::mutex> check(mutex_);
            return stopping_ || generation_ != generation;
        };
        const UploadResult result = transfer_(job.endpoint, job.batch.body, job.timeout, cancelled);
        lock.lock();
        sending_ = false;
        if (generation_ == generation) {
            if (result.accepted) {
                report_.accepted += job.batch.events;
            } else {
                // A status wins over an error text, giving for example "HTTP 503". The last resort
                // "no answer" keeps the text from being empty, which send() would read as no
                // failure.
                report_.failure = result.status          ? "HTTP " + std::to_string(result.status)
                                  : result.error.empty() ? std::string("no answer")
                                                         : result.error;
                report_.givenBack += job.batch.events;
                // If a batch of 50 fails while 20 and 30 wait, givenBack grows by 100 in all.
                giveBackWaiting();
            }
        }
        changed_.notify_all();
    }
}

}  // namespace ef
