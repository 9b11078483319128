#include "platform/store/PrefStore.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/PrintableText.h"

namespace ef {

namespace {

using Json = nlohmann::json;

struct Contents {
    std::map<std::string, int, std::less<>> ints;
    std::map<std::string, std::string, std::less<>> strings;
};

// What reading a store file found: its contents, no file at all, or why it cannot be used.
struct LoadResult {
    std::optional<Contents> contents;
    std::string problem;  // empty when the file is missing or fine
};

bool isValidUtf8(std::string_view text) {
    try {
        (void)Json(text).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

// Reads the entries of one member ("ints" or "strings"); returns a problem or nothing.
template <class Map, class Read>
std::optional<std::string> readMember(const Json& root, const char* member, Map& out, const Read& read) {
    const auto it = root.find(member);
    if (it == root.end()) return std::nullopt;  // an absent member holds nothing
    if (!it->is_object()) return std::string("at /") + member + ": expected an object, found " + it->type_name();
    for (const auto& [key, value] : it->items()) {
        if (auto problem = read(key, value, out)) return std::string("at /") + member + "/" + key + ": " + *problem;
    }
    return std::nullopt;
}

LoadResult parseContents(const std::string& text) {
    if (text.empty()) return {std::nullopt, "is empty"};
    JsonTextProblem syntax;
    std::optional<Json> parsed = parseJsonText<Json>(text, syntax);
    if (!parsed) {
        return {std::nullopt, "not valid JSON (line " + std::to_string(syntax.line) + ", column " +
                                  std::to_string(syntax.column) + ": " + syntax.reason + ")"};
    }
    const Json& root = *parsed;
    if (!root.is_object()) return {std::nullopt, std::string("expected an object at the top, found ") + root.type_name()};
    Contents contents;
    const auto readInt = [](const std::string& key, const Json& value, auto& out) -> std::optional<std::string> {
        const bool isInt = value.is_number_integer();
        const auto number = isInt ? value.get<std::int64_t>() : 0;
        if (!isInt || (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(INT32_MAX)) ||
            number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return "expected a 32-bit integer, found " + (value.is_number() ? value.dump() : value.type_name());
        }
        out[key] = static_cast<int>(number);
        return std::nullopt;
    };
    const auto readString = [](const std::string& key, const Json& value, auto& out) -> std::optional<std::string> {
        if (!value.is_string()) return std::string("expected a string, found ") + value.type_name();
        out[key] = value.get<std::string>();
        return std::nullopt;
    };
    try {
        if (auto problem = readMember(root, "ints", contents.ints, readInt)) return {std::nullopt, *problem};
        if (auto problem = readMember(root, "strings", contents.strings, readString)) return {std::nullopt, *problem};
    } catch (const Json::exception& e) {  // a case the checks above do not foresee is damage all the same
        return {std::nullopt, std::string("cannot be read: ") + e.what()};
    }
    return {std::move(contents), ""};
}

LoadResult readStoreFile(const std::filesystem::path& file) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) return {};
    if (ec) return {std::nullopt, "cannot be examined: " + ec.message()};
    if (!std::filesystem::is_regular_file(status)) return {std::nullopt, "is not a regular file"};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {std::nullopt, std::string("cannot be read: ") + std::strerror(errno)};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return {std::nullopt, "cannot be read to the end"};
    return parseContents(text.str());
}

// Moves a damaged file to the first free `NAME.damaged-N`; returns the new name, or nothing.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& why) {
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path aside = file;
        aside += ".damaged-" + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::exists(aside, ec) || ec) continue;
        std::filesystem::rename(file, aside, ec);
        if (!ec) return aside;
        why = ec.message();
        return std::nullopt;
    }
    why = "no free name";
    return std::nullopt;
}

std::string serialize(const std::map<std::string, int, std::less<>>& ints,
                      const std::map<std::string, std::string, std::less<>>& strings) {
    Json root = Json::object();
    root["ints"] = Json::object();
    root["strings"] = Json::object();
    for (const auto& [key, value] : ints) root["ints"][key] = value;
    for (const auto& [key, value] : strings) root["strings"][key] = value;
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace

PrefStore::~PrefStore() {
    if (dirty_ && isOpen()) save();
}

bool PrefStore::open(const std::filesystem::path& folder) {
    std::error_code ec;
    if (folder.empty() || (!std::filesystem::create_directories(folder, ec) && ec)) {
        log::warning("PrefStore: cannot use the data folder \"" + folder.string() + "\"" +
                     (ec ? ": " + ec.message() : std::string()) + "; progress stays in memory");
        return false;
    }
    file_ = folder / kFileName;
    std::filesystem::remove(temporaryFileFor(file_), ec);  // left by a save that was cut short
    load();
    return true;
}

void PrefStore::load() {
    LoadResult result = readStoreFile(file_);
    if (!result.problem.empty()) {
        std::string why;
        const auto aside = moveAside(file_, why);
        log::warning(printableText("PrefStore: " + file_.string() + " " + result.problem + "; " +
                                   (aside ? "kept as " + aside->string() : "could not be moved aside (" + why + ")") +
                                   "; starting from defaults"));
    }
    Contents loaded = result.contents ? std::move(*result.contents) : Contents{};
    const bool hadValues = !ints_.empty() || !strings_.empty();
    // Values set while the store was in memory win over the file's.
    for (auto& [key, value] : ints_) loaded.ints[key] = value;
    for (auto& [key, value] : strings_) loaded.strings[key] = std::move(value);
    ints_ = std::move(loaded.ints);
    strings_ = std::move(loaded.strings);
    if (hadValues) markChanged();
}

int PrefStore::getInt(std::string_view key, int defaultValue) const {
    const auto it = ints_.find(key);
    return it == ints_.end() ? defaultValue : it->second;
}

void PrefStore::setInt(std::string_view key, int value) {
    const auto it = ints_.find(key);
    if (it != ints_.end()) {
        if (it->second == value) return;
        it->second = value;
    } else {
        ints_.emplace(std::string(key), value);
    }
    markChanged();
}

std::string PrefStore::getString(std::string_view key, std::string_view defaultValue) const {
    const auto it = strings_.find(key);
    return it == strings_.end() ? std::string(defaultValue) : it->second;
}

void PrefStore::setString(std::string_view key, std::string_view value) {
    if (!isValidUtf8(key) || !isValidUtf8(value)) {
        log::warning("PrefStore: the string under key \"" + std::string(key) +
                     "\" is not valid UTF-8; its bad bytes will be saved as U+FFFD");
    }
    const auto it = strings_.find(key);
    if (it != strings_.end()) {
        if (it->second == value) return;
        it->second = std::string(value);
    } else {
        strings_.emplace(std::string(key), std::string(value));
    }
    markChanged();
}

bool PrefStore::hasKey(std::string_view key) const { return ints_.contains(key) || strings_.contains(key); }

bool PrefStore::save() {
    if (!isOpen()) return false;  // in memory only: there is nowhere to save to
    if (auto error = replaceFileAtomically(file_, serialize(ints_, strings_), beforeReplace_)) {
        log::warning("PrefStore: saving failed: " + *error);
        return false;
    }
    dirty_ = false;
    return true;
}

void PrefStore::markChanged() {
    dirty_ = true;
    changedThisFrame_ = true;
}

void PrefStore::onFrameEnd() {
    if (changedThisFrame_ && dirty_ && isOpen()) save();
    changedThisFrame_ = false;
}

}  // namespace ef
