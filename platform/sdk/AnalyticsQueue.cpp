#include "platform/sdk/AnalyticsQueue.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/PrintableText.h"

namespace ef {

namespace {

using Json = nlohmann::ordered_json;

std::string systemError() {
    return std::strerror(errno);
}

// Writes all of `data`, resuming after interruptions; false on a write error.
bool writeAll(int fd, const std::string& data) {
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a folder's entries (a new or renamed file) durable.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

int openForAppend(const std::filesystem::path& file) {
    return ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

}  // namespace

AnalyticsQueue::~AnalyticsQueue() {
    closeFile();
}

void AnalyticsQueue::closeFile() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

Result<> AnalyticsQueue::open(const std::filesystem::path& file) {
    const auto fail = [](std::string message) { return Error::because(std::move(message)); };
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) return fail("analytics queue folder " + file.parent_path().string() + ": " + ec.message());
    }

    std::string contents;
    if (std::filesystem::exists(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return fail("analytics queue " + file.string() + ": cannot be read");
        std::ostringstream buffer;
        buffer << in.rdbuf();
        contents = buffer.str();
    }

    std::deque<std::string> loaded;
    bool damaged = false;
    std::size_t start = 0;
    int lineNumber = 0;
    while (start < contents.size()) {
        ++lineNumber;
        const std::size_t end = contents.find('\n', start);
        if (end == std::string::npos) {
            log::warning(printableText("analytics queue " + file.string() + ":" + std::to_string(lineNumber) +
                                       ": last event cut short by an interrupted write, dropped"));
            damaged = true;
            break;
        }
        const std::string line = contents.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        if (const Result<AnalyticsEvent> event = fromJsonLine(line); !event) {
            log::warning(printableText("analytics queue " + file.string() + ":" + std::to_string(lineNumber) +
                                       ": " + event.error().message + ", skipped"));
            damaged = true;
            continue;
        }
        loaded.push_back(line);
    }

    closeFile();
    file_ = file;
    // Loaded events come first; anything queued in memory before the file was opened follows.
    const bool hadMemoryEvents = !lines_.empty();
    for (auto& line : lines_) loaded.push_back(std::move(line));
    lines_ = std::move(loaded);
    if (damaged || hadMemoryEvents) {
        // Leaves a clean file behind, so the next append does not continue a broken line.
        return rewrite();
    }
    fd_ = openForAppend(file_);
    if (fd_ < 0) return fail("analytics queue " + file_.string() + ": " + systemError());
    syncFolder(file_.has_parent_path() ? file_.parent_path() : std::filesystem::path("."));
    return Done{};
}

bool AnalyticsQueue::append(const AnalyticsEvent& event) {
    std::string line = toJsonLine(event);
    bool stored = true;
    if (fd_ >= 0) {
        // One write of the whole line, then a flush to the device: the event is on disk when we return.
        const std::string record = (lineCutShort_ ? "\n" : "") + line + '\n';
        const off_t before = ::lseek(fd_, 0, SEEK_END);
        if (!writeAll(fd_, record) || ::fsync(fd_) != 0) {
            const std::string why = systemError();
            // A write cut short (a full disk) leaves half a line: it is taken back, or else the next append
            // starts a line of its own, so that it never continues the broken one.
            lineCutShort_ = before < 0 || ::ftruncate(fd_, before) != 0;
            log::error(printableText("analytics queue " + file_.string() + ": event " + event.name +
                                     " not written: " + why + " (kept in memory)"));
            stored = false;
        } else {
            lineCutShort_ = false;
        }
    }
    lines_.push_back(std::move(line));
    return stored;
}

void AnalyticsQueue::removeOldest(std::size_t count) {
    if (count == 0) return;
    count = std::min(count, lines_.size());
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(count));
    if (fd_ < 0) return;
    if (const Result<> rewritten = rewrite(); !rewritten) log::error(rewritten.error().line());
}

Result<> AnalyticsQueue::rewrite() {
    // Temporary file, flushed, renamed over the queue, folder synced: a crash leaves the old or the new file.
    const std::filesystem::path temporary = file_.string() + ".tmp";
    std::string contents;
    for (const auto& line : lines_) contents += line + '\n';
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && writeAll(fd, contents) && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    ok = ok && ::rename(temporary.c_str(), file_.c_str()) == 0;
    if (!ok) {
        Error error =
            Error::because("analytics queue " + file_.string() + ": cannot be rewritten: " + systemError());
        ::unlink(temporary.c_str());
        return error;
    }
    syncFolder(file_.has_parent_path() ? file_.parent_path() : std::filesystem::path("."));
    closeFile();
    lineCutShort_ = false;
    fd_ = openForAppend(file_);
    if (fd_ < 0) return Error::because("analytics queue " + file_.string() + ": " + systemError());
    return Done{};
}

std::string AnalyticsQueue::asJsonLines(std::size_t first, std::size_t count) const {
    std::string body;
    first = std::min(first, lines_.size());
    count = std::min(count, lines_.size() - first);
    for (std::size_t i = first; i < first + count; ++i) body += lines_[i] + '\n';
    return body;
}

std::vector<AnalyticsEvent> AnalyticsQueue::events() const {
    std::vector<AnalyticsEvent> result;
    result.reserve(lines_.size());
    for (const auto& line : lines_) {
        if (Result<AnalyticsEvent> event = fromJsonLine(line)) result.push_back(std::move(event).value());
    }
    return result;
}

std::string AnalyticsQueue::toJsonLine(const AnalyticsEvent& event) {
    Json parameters = Json::object();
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
        if (value.is_number_integer() && value >= INT32_MIN && value <= INT32_MAX) {
            event.parameters.emplace_back(key, value.get<std::int32_t>());
        } else if (value.is_string()) {
            event.parameters.emplace_back(key, value.get<std::string>());
        } else {
            return Error::because("expected a 32-bit integer or a text at \"parameters." + key + "\"");
        }
    }
    return event;
}

}  // namespace ef
