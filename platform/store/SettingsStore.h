#pragma once
// SettingsStore: the player's settings (world.module<ef::SettingsStore>()): named flags, numbers and texts
// in `settings.json`, a file of its own beside the PrefStore's in the same data folder, kept the same way:
// save() hands the file to the world's DurableWriter, which replaces it atomically away from the frame;
// changes are also handed over at the end of the frame that made them; a failed write is warned about at
// a later frame end; and a damaged file (not JSON, not an object, unreadable) is moved aside to
// `settings.json.damaged-N` with a warning while the store starts from defaults. Like the PrefStore it
// lives in memory until open() names its folder, and only reads the file while another running copy
// holds the folder.
//
// The file is one JSON object, {"name": value, ...}. Keys that nothing here asks for (written by a later
// version, or by hand) are kept as they are, in their place, and saved again. What a key should hold and
// what to do with a value of the wrong kind is for the code that reads it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Module.h"
#include "platform/core/Result.h"
#include "platform/store/StoreSaver.h"

namespace ef {

class SettingsStore final : public Module {
public:
    static constexpr ModuleOrder kOrder = ModuleOrder::Settings;
    static constexpr std::string_view kFileName = "settings.json";

    // What a key holds.
    enum class Kind { Missing, Flag, Number, Text, Other };

    explicit SettingsStore(World& world);
    // Writes changes not yet saved, and waits until they are written.
    ~SettingsStore() override;

    // Makes `folder` (created if missing) the home of the file and loads it. Values set before opening
    // win over the loaded ones (and are saved). False, with a warning, if the folder cannot be created.
    // While another running copy holds the folder the file is read but never written (isReadOnly).
    bool open(const std::filesystem::path& folder);
    bool isOpen() const { return saver_.isOpen(); }
    // The settings file, or empty while the store is in memory only.
    const std::filesystem::path& filePath() const { return saver_.file(); }
    // Whether another running copy held the folder at open(): the file was read and is never written.
    bool isReadOnly() const { return isOpen() && !saver_.writable(); }

    Kind kindOf(std::string_view key) const;
    // The value under `key`, or nothing when there is none or it is of another kind.
    std::optional<bool> flag(std::string_view key) const;
    std::optional<double> number(std::string_view key) const;
    std::optional<std::string> text(std::string_view key) const;
    // The value as the file has it, as JSON text ("true", "0.5", "\"x\""), for messages (a long one cut short
    // and its length given); empty when missing.
    std::string describe(std::string_view key) const;
    // Logs `warning` about the value under `key` unless it was logged for this same value before. Settings
    // are read wherever they are used, some of them every frame; a bad value is reported once.
    void warnOnceAbout(std::string_view key, const std::string& warning) const;

    void setFlag(std::string_view key, bool value);
    // Whole numbers are written as integers.
    void setNumber(std::string_view key, double value);
    void setText(std::string_view key, std::string_view value);

    // Hands the file to the writer. False if the store has not been opened or is read-only. A write that
    // fails leaves the previous file intact and is warned about (naming the file and the cause) at a
    // later frame end.
    bool save();
    // Saves what is unsaved and waits until the writer has put it in the file: the write's error when it
    // failed (warned about too), or when the store has not been opened or is read-only.
    Result<Done> waitUntilSaved();
    // Whether something changed that is not yet handed to the writer, or whose write failed.
    bool hasUnsavedChanges() const { return saver_.hasUnsavedChanges(); }
    // Grows with every change of a value and every load: whoever follows a setting rereads it only then.
    std::uint64_t revision() const { return revision_; }

    // Hears how the writes went, and saves the changes of a frame that made some.
    void onFrameEnd() override;

private:
    struct Values;  // the JSON object (kept out of this header)

    void markChanged();
    void load();

    std::unique_ptr<Values> values_;
    StoreSaver saver_;  // writes the values above
    std::uint64_t revision_ = 0;
    mutable std::map<std::string, std::string, std::less<>> warnedValues_;  // key -> value warned about
};

}  // namespace ef
