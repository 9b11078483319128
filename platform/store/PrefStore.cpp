/*
 * Keeps integers and strings in two maps in memory and converts them to and from one JSON text.
 * Opening reads the file, checks it entry by entry and merges it under the values already set.
 * Setters change a map and tell the saver, which gets the text to write by calling back into
 * serialize(). Getters look only at the maps, so they see a change at once, whether or not it has
 * been saved.
 */
#include "platform/store/PrefStore.h"

#include <limits>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/DurableWriter.h"
#include "platform/store/StoreFile.h"

namespace ef {

namespace {

using Json = nlohmann::json;

constexpr const char* kOwner = "PrefStore";
// A store holds a few hundred numbers and names; a file far longer than this is not one.
constexpr JsonLimits kStoreLimits{std::size_t{16} << 20, 16};

struct Contents {
    std::map<std::string, int, std::less<>> ints;
    std::map<std::string, std::string, std::less<>> strings;
};

// Building the JSON string checks nothing; it is dump(), with its default strict handling, that
// throws on a malformed byte sequence. The dumped text itself is thrown away.
bool isValidUtf8(std::string_view text) {
    try {
        (void)Json(text).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

// Reads the entries of one member ("ints" or "strings"); an error is the place and the problem.
template <class Map, class Read>
Result<> readMember(const Json& root, const char* member, Map& out, const Read& read) {
    const auto it = root.find(member);
    if (it == root.end()) return Done{};  // an absent member holds nothing
    if (!it->is_object())
        return Error::because(std::string("at /") + member + ": expected an object, found " +
                              it->type_name());
    // Stops at the first bad entry. Those read before it are already in `out`, but parseContents
    // then returns the error in place of its Contents, so a file is taken whole or not at all.
    for (const auto& [key, value] : it->items()) {
        if (auto problem = read(key, value, out))
            return Error::because(std::string("at /") + member + "/" + key + ": " + *problem);
    }
    return Done{};
}

// The contents of a store file's text, or why it cannot be used (an error without the file's name).
Result<Contents> parseContents(const std::string& text) {
    // An empty file counts as damaged, unlike a missing one, which load() takes as a fresh store.
    if (text.empty()) return Error::because("is empty");
    const Result<Json> parsed = parseJsonText<Json>(text, kStoreLimits);
    if (!parsed)
        return Error::because("not valid JSON (" + parsed.error().place + ": " + parsed.error().message +
                              ")");
    const Json& root = parsed.value();
    if (!root.is_object())
        return Error::because(std::string("expected an object at the top, found ") + root.type_name());
    Contents contents;
    // An entry's problem, or nothing when it was read.
    const auto readInt = [](const std::string& key, const Json& value,
                            auto& out) -> std::optional<std::string> {
        const bool isInt = value.is_number_integer();
        const auto number = isInt ? value.get<std::int64_t>() : 0;
        // The parser stores non-negative integers as unsigned, so those are compared before the
        // signed value is trusted: 18446744073709551615 turns into -1 as a signed 64-bit number
        // and would pass the range check alone. 2147483647 is accepted and 2147483648 refused; a
        // number written as 1.0 is not an integer here and is refused too.
        if (!isInt || (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(INT32_MAX)) ||
            number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            // A number is quoted as it stands and anything else by its type: 1.5 under "score"
            // ends up as "at /ints/score: expected a 32-bit integer, found 1.5".
            return "expected a 32-bit integer, found " +
                   (value.is_number() ? value.dump() : value.type_name());
        }
        out[key] = static_cast<int>(number);
        return std::nullopt;
    };
    const auto readString = [](const std::string& key, const Json& value,
                               auto& out) -> std::optional<std::string> {
        if (!value.is_string()) return std::string("expected a string, found ") + value.type_name();
        out[key] = value.get<std::string>();
        return std::nullopt;
    };
    try {
        if (Result<> read = readMember(root, "ints", contents.ints, readInt); !read) return read.error();
        if (Result<> read = readMember(root, "strings", contents.strings, readString); !read)
            return read.error();
    } catch (const Json::exception& e) {  // a case the checks above do not foresee is damage all the same
        return Error::because(std::string("cannot be read: ") + e.what());
    }
    return contents;
}

// Both members are written even when empty, and keys come out sorted, so equal contents give equal
// text.
std::string serialize(const std::map<std::string, int, std::less<>>& ints,
                      const std::map<std::string, std::string, std::less<>>& strings) {
    Json root = Json::object();
    root["ints"] = Json::object();
    root["strings"] = Json::object();
    for (const auto& [key, value] : ints) root["ints"][key] = value;
    for (const auto& [key, value] : strings) root["strings"][key] = value;
    // The replace handler matters: with the default one, a single string holding bad UTF-8 would
    // make dump() throw and the whole store could not be written.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace

// The callback reads the maps when it is called, not when it is made, so the text holds the values
// of that moment. The maps are declared before the saver and so outlive it.
PrefStore::PrefStore(World& world)
    : Module(world), saver_(world.module<DurableWriter>(), kOwner, kFileName, "progress", [this] {
          return serialize(ints_, strings_);
      }) {}

PrefStore::~PrefStore() {
    // A store in memory only, or a read-only one, has no file it may write, so there is nothing to
    // wait for.
    if (isOpen() && !isReadOnly()) (void)waitUntilSaved();
}

bool PrefStore::open(const std::filesystem::path& folder) {
    if (!saver_.open(folder)) return false;
    // Comes after the saver's open because load() takes the file's path from the saver.
    load();
    return true;
}

void PrefStore::load() {
    const Result<std::optional<std::string>> file = readStoreFile(filePath(), kStoreLimits.longestText);
    // Three cases: a read error is passed on, text is parsed, and no text (no file) gives empty
    // contents.
    Result<Contents> read = !file          ? Result<Contents>(file.error())
                            : file.value() ? parseContents(*file.value())
                                           : Result<Contents>(Contents{});
    if (!read) saver_.reportDamage(read.error().message);
    Contents loaded = read ? std::move(read).value() : Contents{};
    // Noted before the maps are replaced, since afterwards loaded values could not be told from
    // those set earlier. With coins 7 in memory and coins 3, gems 2 in the file, the result is
    // coins 7, gems 2, which differs from the file and so needs saving. A plain load marks nothing
    // changed.
    const bool hadValues = !ints_.empty() || !strings_.empty();
    // Values set while the store was in memory win over the file's.
    for (auto& [key, value] : ints_) loaded.ints[key] = value;
    for (auto& [key, value] : strings_) loaded.strings[key] = std::move(value);
    ints_ = std::move(loaded.ints);
    strings_ = std::move(loaded.strings);
    if (hadValues) saver_.markChanged();
}

int PrefStore::getInt(std::string_view key, int defaultValue) const {
    const auto it = ints_.find(key);
    return it == ints_.end() ? defaultValue : it->second;
}

void PrefStore::setInt(std::string_view key, int value) {
    const auto it = ints_.find(key);
    if (it != ints_.end()) {
        // Setting the value already held marks nothing, so code that repeats a set every frame
        // causes no writes.
        if (it->second == value) return;
        it->second = value;
    } else {
        ints_.emplace(std::string(key), value);
    }
    saver_.markChanged();
}

std::string PrefStore::getString(std::string_view key, std::string_view defaultValue) const {
    const auto it = strings_.find(key);
    return it == strings_.end() ? std::string(defaultValue) : it->second;
}

void PrefStore::setString(std::string_view key, std::string_view value) {
    // Only warns: the map keeps the bytes as given, and getString returns them so. The replacement
    // is made in the text that serialize() builds.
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
    saver_.markChanged();
}

bool PrefStore::hasKey(std::string_view key) const {
    // True for either kind, so it does not promise that getInt finds something: a key holding only
    // a string still gives getInt's default.
    return ints_.contains(key) || strings_.contains(key);
}

bool PrefStore::save() {
    return saver_.save();
}

Result<Done> PrefStore::waitUntilSaved() {
    return saver_.waitUntilSaved();
}

void PrefStore::onFrameEnd() {
    saver_.onFrameEnd();
}

}  // namespace ef
