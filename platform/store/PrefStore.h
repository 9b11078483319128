#pragma once
// PrefStore: the player's durable key-value store of integers and strings (world.module<ef::PrefStore>()).
//
// It lives in memory until open(folder) names its data folder (the runner passes its data folder, tests a
// temporary one), so nothing is ever written to a real user folder by accident. The file is
// `prefs.json` in that folder: {"ints": {key: integer, ...}, "strings": {key: text, ...}}, so an integer
// and a string stored under the same name are two different entries and never mix.
//
// Durability: save() hands the whole store to the world's DurableWriter, which replaces the file atomically
// away from the frame; changes not yet saved are also handed over at the end of every frame that made
// them, so a crash loses at most the last few milliseconds. A failed write comes back as a warning at a
// later frame end, and its changes count as unsaved again. The data folder is claimed through the writer:
// while another running copy holds it, the store reads the file but never writes it, and says so.
// Loading: a missing file is a fresh store; a damaged or unreadable one is moved aside to
// `prefs.json.damaged-N` (the first free N from 1) with a warning, and the store starts from defaults.
// All calls are made on the main thread.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Module.h"
#include "platform/core/Result.h"
#include "platform/store/StoreSaver.h"

namespace ef {

class PrefStore final : public Module {
public:
    static constexpr ModuleOrder kOrder = ModuleOrder::Prefs;
    static constexpr std::string_view kFileName = "prefs.json";

    explicit PrefStore(World& world);
    // Writes changes not yet saved, and waits until they are written.
    ~PrefStore() override;

    // Makes `folder` (created if missing) the home of the store and loads its file. Values set before
    // opening are kept over the loaded ones (and saved). False, with a warning, if the folder cannot be
    // created; the store then stays in memory. While another running copy holds the folder the file is
    // read but never written (isReadOnly), with a warning.
    bool open(const std::filesystem::path& folder);
    bool isOpen() const { return saver_.isOpen(); }
    // The store file, or empty while the store is in memory only.
    const std::filesystem::path& filePath() const { return saver_.file(); }
    // Whether another running copy held the folder at open(): the file was read and is never written.
    bool isReadOnly() const { return isOpen() && !saver_.writable(); }

    // The integer stored under `key`, or `defaultValue` when there is none.
    int getInt(std::string_view key, int defaultValue) const;
    int getInt(std::string_view key) const { return getInt(key, 0); }
    void setInt(std::string_view key, int value);
    // The string stored under `key`, or `defaultValue` when there is none. Text is UTF-8.
    std::string getString(std::string_view key, std::string_view defaultValue = "") const;
    // Stores a string; bytes that are not valid UTF-8 are saved as U+FFFD (with a warning).
    void setString(std::string_view key, std::string_view value);
    // Whether an integer or a string is stored under `key`.
    bool hasKey(std::string_view key) const;

    // Hands the whole store to the writer, which writes it to the file away from the frame. False if the
    // store has not been opened or is read-only. A write that fails leaves the previous file intact and is
    // warned about (naming the file and the cause) at a later frame end.
    bool save();
    // Saves what is unsaved and waits until the writer has put it in the file: the write's error when it
    // failed (warned about too), or when the store has not been opened or is read-only.
    Result<Done> waitUntilSaved();
    // Whether something changed that is not yet handed to the writer, or whose write failed.
    bool hasUnsavedChanges() const { return saver_.hasUnsavedChanges(); }

    // Hears how the writes went, and saves the changes of a frame that made some.
    void onFrameEnd() override;

private:
    void load();

    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, std::string, std::less<>> strings_;
    StoreSaver saver_;  // writes the two maps above
};

}  // namespace ef
