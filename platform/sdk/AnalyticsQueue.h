#pragma once
// The durable queue of analytics events: one JSON object per line in a file (JSON Lines), oldest first.
// Every change is handed to the world's DurableWriter and written away from the frame: an event is
// appended and flushed to disk a few milliseconds after it was queued, and removing events rewrites the
// file atomically. A kill leaves the file holding the events handed over before the write under way, in
// order, each line whole. A write that fails (a full disk) keeps the events in memory and is logged; the
// next change then rewrites the whole file, so the events kept reach the file before the next one does.
// Without a file the queue lives in memory. All calls are made on the main thread.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "platform/sdk/AnalyticsEvent.h"

namespace ef {

class DurableWriter;

class AnalyticsQueue {
public:
    // Writes through `writer`, which must outlive the queue (the world's, whose OutsideSdks owns the SDK).
    explicit AnalyticsQueue(DurableWriter& writer) : writer_(writer) {}
    // Hands over one last rewrite when the file lacks events the queue holds.
    ~AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    // Uses `file` (its folder created and claimed through the writer) and loads the events already in it,
    // after which come the events queued before. Damaged lines are skipped with a warning naming the file
    // and line; a last line cut short by an interrupted write is dropped. Opening the file the queue uses
    // already changes nothing. An error when the file cannot be used or another running copy holds its
    // folder; the queue then stays as it was.
    Result<Done> open(const std::filesystem::path& file);
    // Whether events reach a file.
    bool isDurable() const { return !file_.empty(); }
    const std::filesystem::path& file() const { return file_; }

    // Queues an event, and hands it to the writer when durable.
    void append(const AnalyticsEvent& event);
    // Removes the `count` oldest events.
    void removeOldest(std::size_t count);
    // Hears from the writer how the writes of the file went: a failed one is logged (its events stay in
    // memory), and the next change then rewrites the whole file. append() and removeOldest() call it.
    void takeWriteReport();

    std::size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    // `count` events from the `first` oldest on (0: the oldest) as JSON Lines, each line ending with
    // '\n': an upload body.
    std::string asJsonLines(std::size_t first, std::size_t count) const;
    // Every queued event, oldest first.
    std::vector<AnalyticsEvent> events() const;

    // The JSON line of an event (no line end): {"name": ..., "parameters": {...}} with keys in order.
    static std::string toJsonLine(const AnalyticsEvent& event);
    // Reads a line back; an error says why it is not an event.
    static Result<AnalyticsEvent> fromJsonLine(const std::string& line);

private:
    // Hands the whole queue to the writer, to replace the file.
    void rewrite();

    DurableWriter& writer_;
    std::filesystem::path file_;
    bool outOfStep_ = false;         // a write failed: the file may lack events the queue holds
    std::deque<std::string> lines_;  // serialised events, oldest first, without line ends
};

}  // namespace ef
