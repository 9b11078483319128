#include "platform/sdk/AnalyticsUploader.h"

namespace ef {

AnalyticsUploader::AnalyticsUploader(Transfer transfer)
    : transfer_(std::make_unique<BlockingUploadTransfer>(std::move(transfer))) {}

AnalyticsUploader::AnalyticsUploader(std::unique_ptr<UploadTransfer> transfer)
    : transfer_(std::move(transfer)) {}

AnalyticsUploader::~AnalyticsUploader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        waiting_.clear();
        ++generation_;
    }
    transfer_.reset();  // cuts short the upload under way and waits for it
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
    }
    startNext();
}

void AnalyticsUploader::startNext() {
    Job job;
    std::uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (sending_ || waiting_.empty() || !report_.failure.empty()) return;
        job = std::move(waiting_.front());
        waiting_.pop_front();
        sending_ = true;
        generation = generation_;
    }
    // Outside the lock: a transfer without a thread answers before start returns.
    const std::size_t events = job.batch.events;
    transfer_->start(
        job.endpoint, std::move(job.batch.body), job.timeout,
        [this, generation, events](const UploadResult& result) { finished(generation, events, result); });
}

void AnalyticsUploader::finished(std::uint64_t generation, std::size_t events, const UploadResult& result) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        sending_ = false;
        if (generation == generation_) {
            if (result.accepted) {
                report_.accepted += events;
            } else {
                report_.failure = result.status          ? "HTTP " + std::to_string(result.status)
                                  : result.error.empty() ? std::string("no answer")
                                                         : result.error;
                report_.givenBack += events;
                giveBackWaiting();
            }
        }
    }
    changed_.notify_all();
    startNext();
}

AnalyticsUploader::Report AnalyticsUploader::takeReport() {
    std::lock_guard<std::mutex> lock(mutex_);
    Report report = std::move(report_);
    report_ = Report{};
    return report;
}

void AnalyticsUploader::abandon() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        waiting_.clear();
        report_ = Report{};
        ++generation_;
    }
    transfer_->cancel();
}

bool AnalyticsUploader::idle() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return waiting_.empty() && !sending_;
}

bool AnalyticsUploader::waitUntilIdle(std::chrono::milliseconds timeout) const {
    if (!transfer_->answersWhileWaiting()) return idle();
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return waiting_.empty() && !sending_; });
}

void AnalyticsUploader::giveBackWaiting() {
    for (const Job& job : waiting_) report_.givenBack += job.batch.events;
    waiting_.clear();
}

}  // namespace ef
