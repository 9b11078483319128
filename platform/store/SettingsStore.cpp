/*
 * Holds the settings as one JSON object and offers typed reads and writes on its top-level keys.
 * Opening merges the file's object under the values already set; setters then change the object in
 * place and go through markChanged(), which raises the revision and tells the saver. The saver
 * gets its text from fileText(). Entries of a kind the typed reads do not handle stay in the
 * object and are written back with the rest.
 */
#include "platform/store/SettingsStore.h"

#include <cmath>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/DurableWriter.h"
#include "platform/store/StoreFile.h"

namespace ef {

struct SettingsStore::Values {
    // The ordered type keeps keys in the order they were added, so a loaded file keeps its order
    // when it is saved again.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
};

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kOwner = "SettingsStore";
// A settings file is a few hundred bytes of flags and numbers; anything far larger is not ours.
constexpr JsonLimits kSettingsLimits{std::size_t{1} << 20, 64};
// The longest a value is quoted in a message, in bytes.
constexpr std::size_t kLongestQuote = 80;

// The file's object, or why it cannot be used (an error without the file's name).
Result<Json> parseSettings(const std::string& text) {
    if (text.empty()) return Error::because("is empty");
    Result<Json> root = parseJsonText<Json>(text, kSettingsLimits);
    if (!root)
        return Error::because("is not valid JSON (" + root.error().place + ": " + root.error().message + ")");
    if (!root.value().is_object()) {
        return Error::because(std::string("holds ") + root.value().type_name() +
                              " where an object of settings belongs");
    }
    return root;
}

// The file's text: one setting a line, each value written compactly. Only the top level is laid out, so the
// text stays as long as the values, however deeply a value the file held nests.
std::string fileText(const Json& object) {
    if (object.empty()) return "{}\n";
    std::string text = "{";
    // The separator goes before each entry, and only later ones carry the comma, so none trails. A
    // flag "mute" and a number "volume" give "{", then `  "mute": true,`, then `  "volume": 5`,
    // then "}". Dumping the key as JSON adds its quotes and escapes.
    const char* separator = "\n  ";
    for (const auto& [key, value] : object.items()) {
        text += separator + Json(key).dump(-1, ' ', false, Json::error_handler_t::replace) + ": " +
                value.dump(-1, ' ', false, Json::error_handler_t::replace);
        separator = ",\n  ";
    }
    return text + "\n}\n";
}

}  // namespace

SettingsStore::SettingsStore(World& world)
    : Module(world),
      values_(std::make_unique<Values>()),
      saver_(world.module<DurableWriter>(), kOwner, kFileName, "the settings",
             [this] { return fileText(values_->object); }) {}

SettingsStore::~SettingsStore() {
    if (isOpen() && !isReadOnly()) (void)waitUntilSaved();
}

bool SettingsStore::open(const std::filesystem::path& folder) {
    if (!saver_.open(folder)) return false;
    load();
    return true;
}

void SettingsStore::load() {
    const Result<std::optional<std::string>> file = readStoreFile(filePath(), kSettingsLimits.longestText);
    Result<Json> read = !file          ? Result<Json>(file.error())
                        : file.value() ? parseSettings(*file.value())
                                       : Result<Json>(Json::object());
    // Read errors and parse errors both end here, and the store goes on with an empty object.
    if (!read) saver_.reportDamage(read.error().message);
    Json merged = read ? std::move(read).value() : Json::object();
    const bool hadValues = !values_->object.empty();
    // A key the file also has keeps its place and takes the value from memory; a key the file
    // lacks is added at the end.
    for (const auto& [key, value] : values_->object.items())
        merged[key] = value;  // set in memory first: they win
    values_->object = std::move(merged);
    // Raised even if the file added nothing, because the whole object was replaced. With values
    // set beforehand markChanged() raises it again, so a difference between two revisions means a
    // change, not a count of changes.
    ++revision_;
    if (hadValues) markChanged();
}

SettingsStore::Kind SettingsStore::kindOf(std::string_view key) const {
    const auto it = values_->object.find(key);
    if (it == values_->object.end()) return Kind::Missing;
    if (it->is_boolean()) return Kind::Flag;
    if (it->is_number()) return Kind::Number;
    if (it->is_string()) return Kind::Text;
    // Null, arrays and nested objects. The typed reads return nothing for them, just as for a
    // missing key.
    return Kind::Other;
}

std::optional<bool> SettingsStore::flag(std::string_view key) const {
    // The kind is checked first because get<bool>() throws on a value of another type.
    if (kindOf(key) != Kind::Flag) return std::nullopt;
    return values_->object.find(key)->get<bool>();
}

std::optional<double> SettingsStore::number(std::string_view key) const {
    // Integers count as numbers as well, so a 5 in the file reads as 5.0.
    if (kindOf(key) != Kind::Number) return std::nullopt;
    return values_->object.find(key)->get<double>();
}

std::optional<std::string> SettingsStore::text(std::string_view key) const {
    if (kindOf(key) != Kind::Text) return std::nullopt;
    return values_->object.find(key)->get<std::string>();
}

std::string SettingsStore::describe(std::string_view key) const {
    const auto it = values_->object.find(key);
    if (it == values_->object.end()) return {};
    std::string text = it->dump(-1, ' ', false, Json::error_handler_t::replace);
    // The length given is that of the full JSON text, quotes included: a text of 200 bytes becomes
    // its first 80 followed by "... (200 bytes)".
    if (text.size() > kLongestQuote)
        text = text.substr(0, kLongestQuote) + "... (" + std::to_string(text.size()) + " bytes)";
    return text;
}

void SettingsStore::warnOnceAbout(std::string_view key, const std::string& warning) const {
    std::string value = describe(key);
    const auto warned = warnedValues_.find(key);
    // Only the last value warned about is remembered for each key, so a value that changes and
    // then changes back is warned about again. The warning's own wording is not compared.
    if (warned != warnedValues_.end() && warned->second == value) return;
    warnedValues_[std::string(key)] = std::move(value);
    log::warning(warning);
}

void SettingsStore::setFlag(std::string_view key, bool value) {
    // A missing key is added here as null, which is not a boolean, so a new flag always goes on to
    // be stored and marked.
    Json& slot = values_->object[std::string(key)];
    if (slot.is_boolean() && slot.get<bool>() == value) return;
    slot = value;
    markChanged();
}

void SettingsStore::setNumber(std::string_view key, double value) {
    Json next = value;
    // Whole numbers are stored as integers, so 5.0 is written as 5 while 2.5 stays as it is. The
    // size limit keeps the cast exact and in range; a value such as 1e300 is also whole but does
    // not fit 64 bits.
    if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) < 9.0e15) {
        next = static_cast<std::int64_t>(value);
    } else if (!std::isfinite(value)) {
        next = nullptr;  // JSON has no such number; reading it back finds no number
    }
    Json& slot = values_->object[std::string(key)];
    // Numbers compare by value across integer and floating types, so setting 5 over a 5.0 from the
    // file changes nothing.
    if (slot == next) return;
    slot = std::move(next);
    markChanged();
}

void SettingsStore::setText(std::string_view key, std::string_view value) {
    Json& slot = values_->object[std::string(key)];
    // The kind must match too: setting the text "5" over the number 5 replaces it.
    if (slot.is_string() && slot.get<std::string>() == value) return;
    slot = std::string(value);
    markChanged();
}

bool SettingsStore::save() {
    return saver_.save();
}

Result<Done> SettingsStore::waitUntilSaved() {
    return saver_.waitUntilSaved();
}

// Setters call this only after a real change, so repeating a value neither raises the revision nor
// leads to a save.
void SettingsStore::markChanged() {
    ++revision_;
    saver_.markChanged();
}

void SettingsStore::onFrameEnd() {
    saver_.onFrameEnd();
}

}  // namespace ef
