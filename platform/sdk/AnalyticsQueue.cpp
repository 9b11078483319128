/*
 * Keeps the queued events in memory as finished JSON lines and mirrors them to a file through the
 * writer. An event is serialised once on its way in; the same text then serves the file and the
 * upload body, and is parsed back for events(). While file and memory agree, an append hands over
 * a single line. After a reported failure outOfStep_ is set, and the next change hands over the
 * whole queue instead. rewrite() itself does not check for a file, so its callers make sure first
 * that file_ is set.
 */
#include "platform/sdk/AnalyticsQueue.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/PrintableText.h"
#include "platform/os/Files.h"
#include "platform/store/DurableWriter.h"

namespace ef {

namespace {

using Json = nlohmann::ordered_json;

// The file's text; empty when there is no file yet.
Result<std::string> readQueueFile(const std::filesystem::path& file) {
    // A missing file is told apart from one that exists but cannot be read: the second stays an
    // error, so that open() does not take it for an empty queue and later write over its events.
    const Result<os::PathKind> kind = os::pathKind(file);
    if (!kind) return kind.error();
    if (kind.value() == os::PathKind::Missing) return std::string();
    return os::readFile(file);
}

Error queueError(const std::filesystem::path& file, std::string message) {
    return Error{"analytics queue " + file.string(), {}, std::move(message)};
}

}  // namespace

AnalyticsQueue::~AnalyticsQueue() {
    if (!isDurable()) return;
    // The report comes first because a failure it brings is what sets outOfStep_, tested next.
    takeWriteReport();
    if (outOfStep_) rewrite();  // the writer, a module of the same world, makes it before it goes
}

Result<Done> AnalyticsQueue::open(const std::filesystem::path& file) {
    // Loading the same file again would put its events in front of the copies in memory and double
    // them.
    if (isDurable() && file == file_) return Done{};  // its events are in memory and handed over already
    // A bare file name has no parent path; "." then stands for the current folder.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    // Claimed before the read, so that the file is not loaded while another running copy holds its
    // folder.
    const Result<DurableWriter::FolderClaim> claim = writer_.claimFolder(folder);
    if (!claim) return queueError(file, "its folder cannot be used: " + claim.error().line());
    if (!claim.value().claimed) return queueError(file, "its folder is in use by another running copy");
    Result<std::string> read = readQueueFile(file);
    if (!read) return queueError(file, "cannot be read: " + read.error().message);
    const std::string& contents = read.value();

    // Lines gather in a local deque. No member has changed up to here, which is why the error
    // returns above leave the queue as it was.
    std::deque<std::string> loaded;
    bool damaged = false;
    std::size_t start = 0;
    int lineNumber = 0;
    while (start < contents.size()) {
        ++lineNumber;
        // The line end is the mark of a complete event. With "A\nB" the line A is loaded, while B
        // is dropped even if it would parse.
        const std::size_t end = contents.find('\n', start);
        if (end == std::string::npos) {
            log::warning(printableText("analytics queue " + file.string() + ":" + std::to_string(lineNumber) +
                                       ": last event cut short by an interrupted write, dropped"));
            damaged = true;
            break;
        }
        const std::string line = contents.substr(start, end - start);
        // Moved on before the checks below, since both `continue` paths rely on it to reach the
        // next line.
        start = end + 1;
        if (line.empty()) continue;
        // Parsed only as a check; the text itself is kept, so it goes out again as it was read.
        if (const Result<AnalyticsEvent> event = fromJsonLine(line); !event) {
            log::warning(printableText("analytics queue " + file.string() + ":" + std::to_string(lineNumber) +
                                       ": " + event.error().message + ", skipped"));
            damaged = true;
            continue;
        }
        loaded.push_back(line);
    }

    // Has to come before file_ changes, because the writer is asked by file name. The flag cleared
    // below spoke of the old file.
    if (isDurable()) takeWriteReport();  // what the old file still had to say
    file_ = file;
    outOfStep_ = false;
    // Loaded events come first; anything queued before the file was opened follows.
    const bool hadEvents = !lines_.empty();
    // With A and B in the file and C in memory, the queue becomes A, B, C. C is not in the file
    // yet, which is why hadEvents also leads to a rewrite.
    for (auto& line : lines_) loaded.push_back(std::move(line));
    lines_ = std::move(loaded);
    // A clean file, so that the next append does not continue a broken line.
    if (damaged || hadEvents) rewrite();
    return Done{};
}

void AnalyticsQueue::append(const AnalyticsEvent& event) {
    std::string line = toJsonLine(event);
    // Stored as a copy without the line end; `line` itself gets one below and is moved to the
    // writer.
    lines_.push_back(line);
    if (!isDurable()) return;
    takeWriteReport();
    // The new event is already in lines_, so the rewrite carries it too; appending it as well
    // would put it in the file twice.
    if (outOfStep_) {
        rewrite();  // the events kept in memory go first
    } else {
        line += '\n';
        writer_.append(file_, std::move(line));
    }
}

void AnalyticsQueue::removeOldest(std::size_t count) {
    if (count == 0) return;
    // Keeps the end of the erased range inside the deque: with 3 events, a count of 5 removes 3.
    count = std::min(count, lines_.size());
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(count));
    if (!isDurable()) return;
    // Earlier failures are taken up before the rewrite; read after it, they would mark the new
    // contents as out of step.
    takeWriteReport();
    rewrite();
}

void AnalyticsQueue::takeWriteReport() {
    if (!isDurable()) return;
    const DurableWriter::Report report = writer_.takeReport(file_);
    for (const Error& failure : report.failures) {
        log::error("analytics queue: " + failure.line() +
                   " (the events stay in memory and go into the file with the next one)");
    }
    // Only set here, never cleared: a report without failures leaves an earlier mark standing
    // until rewrite() or open() removes it.
    if (!report.failures.empty() && report.lastWriteFailed) outOfStep_ = true;
}

void AnalyticsQueue::rewrite() {
    std::string contents;
    // An empty queue gives empty contents, so removing the last event empties the file as well.
    for (const auto& line : lines_) contents += line + '\n';
    writer_.replace(file_, std::move(contents));
    outOfStep_ = false;  // until the writer says otherwise
}

std::string AnalyticsQueue::asJsonLines(std::size_t first, std::size_t count) const {
    std::string body;
    // `first` is limited before the subtraction, which could otherwise wrap below zero. With 5
    // lines, first 3 and count 10 give the last 2; first 9 gives an empty body.
    first = std::min(first, lines_.size());
    count = std::min(count, lines_.size() - first);
    for (std::size_t i = first; i < first + count; ++i) body += lines_[i] + '\n';
    return body;
}

std::vector<AnalyticsEvent> AnalyticsQueue::events() const {
    std::vector<AnalyticsEvent> result;
    result.reserve(lines_.size());
    for (const auto& line : lines_) {
        // A line that does not parse is left out, so the result can be shorter than size().
        if (Result<AnalyticsEvent> event = fromJsonLine(line)) result.push_back(std::move(event).value());
    }
    return result;
}

// The dump has no indentation and JSON escapes line breaks inside texts, so an event stays on one
// line, as the file format needs.
std::string AnalyticsQueue::toJsonLine(const AnalyticsEvent& event) {
    Json parameters = Json::object();
    // A repeated key keeps its first place and takes the last value: a=1, b=2, a=3 becomes
    // {"a":3,"b":2}.
    for (const auto& [key, value] : event.parameters) {
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            parameters[key] = *number;
        } else {
            parameters[key] = std::get<std::string>(value);
        }
    }
    Json line = Json::object();
    line["name"] = event.name;
    line["parameters"] = std::move(parameters);
    // Invalid UTF-8 in a text is replaced rather than refused: an event is never lost to its spelling.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Result<AnalyticsEvent> AnalyticsQueue::fromJsonLine(const std::string& line) {
    // An event is a name and a few numbers and texts.
    constexpr JsonLimits kEventLimits{std::size_t{64} << 10, 8};
    const Result<Json> parsed = parseJsonText<Json>(line, kEventLimits);
    if (!parsed || !parsed.value().is_object()) return Error::because("not a JSON object");
    const Json& json = parsed.value();
    const auto name = json.find("name");
    const auto parameters = json.find("parameters");
    if (name == json.end() || !name->is_string()) return Error::because("expected a text at \"name\"");
    if (parameters == json.end() || !parameters->is_object())
        return Error::because("expected an object at \"parameters\"");
    AnalyticsEvent event;
    event.name = name->get<std::string>();
    for (const auto& [key, value] : parameters->items()) {
        // The range is checked before the narrowing get(): 2147483648 is refused rather than
        // wrapped. A number written as 1.0 is not an integer here and is refused too.
        if (value.is_number_integer() && value >= INT32_MIN && value <= INT32_MAX) {
            event.parameters.emplace_back(key, value.get<std::int32_t>());
        } else if (value.is_string()) {
            event.parameters.emplace_back(key, value.get<std::string>());
        } else {
            // One unusable parameter fails the whole event, so no event comes back with parts
            // missing.
            return Error::because("expected a 32-bit integer or a text at \"parameters." + key + "\"");
        }
    }
    return event;
}

}  // namespace ef
