#pragma once
// The durable queue of analytics events: one JSON object per line in a file (JSON Lines), oldest first.
// An append is written and flushed to disk before it returns, so an event that was queued survives a
// crash or a kill. Removing events rewrites the file atomically. Without a file the queue lives in memory.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "platform/sdk/AnalyticsEvent.h"

namespace ef {

class AnalyticsQueue {
public:
    AnalyticsQueue() = default;
    ~AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    // Uses `file` (created, with its folder, when missing) and loads the events already in it. Damaged
    // lines are skipped with a warning naming the file and line; a last line cut short by an interrupted
    // write is dropped. An error when the file cannot be used (the queue stays as it was).
    Result<> open(const std::filesystem::path& file);
    // Whether events reach a file.
    bool isDurable() const { return fd_ >= 0; }
    const std::filesystem::path& file() const { return file_; }

    // Appends an event (on disk first when durable). False when the disk refused it (or took only part
    // of it, which is then taken back): the event is still kept in memory, and an error is logged. An
    // event whose append returned true is in the file whatever happens to later appends.
    bool append(const AnalyticsEvent& event);
    // Removes the `count` oldest events.
    void removeOldest(std::size_t count);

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
    Result<> rewrite();
    void closeFile();

    std::filesystem::path file_;
    int fd_ = -1;
    bool lineCutShort_ = false;      // a failed append left part of a line that could not be taken back
    std::deque<std::string> lines_;  // serialised events, oldest first, without line ends
};

}  // namespace ef
