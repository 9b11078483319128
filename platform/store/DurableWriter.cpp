#include "platform/store/DurableWriter.h"

#include "platform/core/World.h"
#include "platform/os/AtomicReplace.h"
#include "platform/os/Files.h"
#include "platform/os/Process.h"

namespace ef {

namespace {

Result<Done> writeJob(const std::filesystem::path& file, bool wholeFile, const std::string& bytes,
                      bool appendsRefused) {
    if (wholeFile) return os::replaceFileAtomically(file, bytes);
    if (appendsRefused) {
        return Error{file.string(),
                     {},
                     "not appended: an earlier write of the file failed, and the file waits to be rewritten"};
    }
    return os::appendToFile(file, bytes);
}

}  // namespace

DurableWriter::DurableWriter(World& world) : Module(world) {
    // A write past `ulimit -f` must be a failed save the player hears of, not the end of the game.
    os::reportFileSizeLimitAsError();
}

DurableWriter::~DurableWriter() {
    finish();
    worker_.reset();  // before the folders are let go: nothing writes in them any more
}

Result<DurableWriter::FolderClaim> DurableWriter::claimFolder(const std::filesystem::path& folder) {
    // One spelling per folder, so that "data" and "./data/" are one claim.
    std::error_code ec;
    std::filesystem::path key = std::filesystem::absolute(folder, ec).lexically_normal();
    if (ec) key = folder.lexically_normal();           // no current folder to start from: the folder as given
    if (!key.has_filename()) key = key.parent_path();  // "data/" is "data"
    if (claims_.contains(key)) return FolderClaim{true, 0};
    if (Result<Done> created = os::createFolders(folder); !created) return created.error();
    Result<os::FolderLock> lock = os::FolderLock::tryAcquire(folder);
    if (!lock) return lock.error();
    if (!lock.value().held()) return FolderClaim{false, lock.value().holderProcess()};
    claims_.emplace(key, std::move(lock).value());
    return FolderClaim{true, 0};
}

void DurableWriter::replace(const std::filesystem::path& file, std::string contents) {
    handOver(file, Job{true, std::move(contents)});
}

void DurableWriter::append(const std::filesystem::path& file, std::string bytes) {
    handOver(file, Job{false, std::move(bytes)});
}

void DurableWriter::handOver(const std::filesystem::path& file, Job job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++statistics_.handedOver;
        FileState& state = files_[file];
        if (!state.waiting) {
            state.waiting = std::move(job);
            queue_.push_back(file);
        } else {
            ++statistics_.coalesced;
            if (job.wholeFile) {
                state.waiting = std::move(job);  // the last one wins
            } else {
                state.waiting->bytes += job.bytes;  // after the waiting replace's contents, or its bytes
            }
        }
    }
    if (!worker_) worker_ = std::make_unique<os::Worker>([this] { writeQueued(); });
    worker_->ask();
}

void DurableWriter::writeQueued() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!queue_.empty()) {
        const std::filesystem::path file = std::move(queue_.front());
        queue_.pop_front();
        FileState& state = files_[file];  // map nodes stay put while others are added
        const Job job = std::move(*state.waiting);
        state.waiting.reset();
        state.writing = true;
        writing_ = true;
        const bool appendsRefused = state.appendsRefused;
        lock.unlock();
        const Result<Done> outcome = writeJob(file, job.wholeFile, job.bytes, appendsRefused);
        lock.lock();
        state.writing = false;
        writing_ = false;
        ++statistics_.written;
        state.lastWriteFailed = !outcome;
        if (outcome) {
            if (job.wholeFile) state.appendsRefused = false;
        } else {
            ++statistics_.failed;
            state.appendsRefused = true;
            state.failures.push_back(outcome.error());
        }
        settledChanged_.notify_all();
    }
}

DurableWriter::Report DurableWriter::takeReport(const std::filesystem::path& file) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = files_.find(file);
    if (it == files_.end()) return {};
    FileState& state = it->second;
    Report report{std::move(state.failures), state.lastWriteFailed, !state.waiting && !state.writing};
    state.failures.clear();
    return report;
}

void DurableWriter::finish() {
    if (!worker_) return;
    worker_->runAskedWork();  // where the platform has no threads the writes are made here and now
    std::unique_lock<std::mutex> lock(mutex_);
    settledChanged_.wait(lock, [this] { return idle(); });
}

DurableWriter::Statistics DurableWriter::statistics() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return statistics_;
}

void DurableWriter::onFrameEnd() {
    if (worker_) worker_->runAskedWork();
}

void DurableWriter::onApplicationPause(bool paused) {
    if (paused) finish();
}

}  // namespace ef
