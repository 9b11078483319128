#pragma once
// DurableWriter: the one writer of the player's durable files (world.module<ef::DurableWriter>()). The
// progress store, the settings and the analytics queue hand it bytes and go on; it writes them away from
// the frame (os::Worker: on a thread of its own, or at the end of the frame where the platform has no
// threads), a whole new file through the atomic replace, an append at the file's end, each flushed to the
// device with its folder.
//
// Coalescing: a file has at most one write waiting. A replace handed over supersedes what waits for the
// same file (the last one wins); an append joins what waits (the waiting replace's contents, or the
// waiting append's bytes). A crash loses at most what was handed over since the write under way began
// (one device flush, a few milliseconds), and never leaves a file torn or mixed.
//
// Failures come back to the main thread through takeReport(file), which whoever handed the bytes over
// calls at its next frame end. Once a write of a file has failed, appends to it fail too until a replace
// of the whole file succeeds, so that the file always holds what was handed over, in order, without a gap.
//
// A data folder is claimed (claimFolder) before its files are written: a lock that keeps a second copy of
// the game off it, held until the writer goes away. At an application pause (focus lost, minimised: a
// phone may end the process there without another word) and when the writer goes away, it finishes what
// is queued, waiting for it. All calls are made on the main thread.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Module.h"
#include "platform/core/Result.h"
#include "platform/os/FolderLock.h"
#include "platform/os/Worker.h"

namespace ef {

class DurableWriter final : public Module {
public:
    static constexpr ModuleOrder kOrder = ModuleOrder::DurableWriter;

    // What claiming a data folder found.
    struct FolderClaim {
        bool claimed = false;   // this writer holds the folder now
        int holderProcess = 0;  // when not claimed: the process that holds it, 0 when unknown
    };
    // What became of the writes to one file since its last report.
    struct Report {
        std::vector<Error> failures;   // oldest first, each naming the file and the step that failed
        bool lastWriteFailed = false;  // the newest write made failed
        bool settled = true;           // nothing handed over for the file is waiting or being written
    };
    // Counts since the writer was made, for benchmarks and tests.
    struct Statistics {
        std::uint64_t handedOver = 0;  // replaces and appends handed over
        std::uint64_t coalesced = 0;   // of those, joined to or superseding one that was waiting
        std::uint64_t written = 0;     // writes made (failed ones included)
        std::uint64_t failed = 0;
    };

    explicit DurableWriter(World& world);
    // Finishes what is queued, then lets go of the folders it claimed.
    ~DurableWriter() override;

    // Locks `folder` (created if missing) for this writer; claimed already when it holds it. Not claimed
    // when another claim holds it (another copy of the game); an error when the folder or its lock file
    // cannot be made.
    Result<FolderClaim> claimFolder(const std::filesystem::path& folder);

    // Hands over the whole new contents of `file`, to replace it atomically.
    void replace(const std::filesystem::path& file, std::string contents);
    // Hands over bytes to add at the end of `file` (created when missing), after all handed over before.
    void append(const std::filesystem::path& file, std::string bytes);

    // Takes the report of the writes to `file` since the last one.
    Report takeReport(const std::filesystem::path& file);
    // Waits until everything handed over has been written (or has failed).
    void finish();
    Statistics statistics() const;

    // Where the platform has no threads, the writes queued in the frame are made here.
    void onFrameEnd() override;
    // Finishes what is queued when the application pauses (not for a pause the game holds).
    void onApplicationPause(bool paused) override;

private:
    struct Job {
        bool wholeFile = false;  // a replace; else an append
        std::string bytes;
    };
    struct FileState {
        std::optional<Job> waiting;
        bool writing = false;
        bool appendsRefused = false;  // a write failed and no replace has succeeded since
        std::vector<Error> failures;  // not yet reported
        bool lastWriteFailed = false;
    };

    void handOver(const std::filesystem::path& file, Job job);
    // The worker's job: writes what is queued, oldest first, until nothing is.
    void writeQueued();
    bool idle() const { return queue_.empty() && !writing_; }

    mutable std::mutex mutex_;  // guards what the worker shares: the files, the queue, the counts
    std::condition_variable settledChanged_;
    std::map<std::filesystem::path, FileState> files_;
    std::deque<std::filesystem::path> queue_;  // files with a write waiting, in the order handed over
    bool writing_ = false;                     // the worker is inside a write
    Statistics statistics_;

    std::map<std::filesystem::path, os::FolderLock> claims_;  // main thread only
    std::unique_ptr<os::Worker> worker_;  // started by the first hand-over; last, so it stops first
};

}  // namespace ef
