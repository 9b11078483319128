#pragma once
// PrefStore: the player's durable key-value store of integers and strings (world.module<ef::PrefStore>()).
//
// It lives in memory until open(folder) names its data folder (the runner passes its data folder, tests a
// temporary one), so nothing is ever written to a real user folder by accident. The file is
// `prefs.json` in that folder: {"ints": {key: integer, ...}, "strings": {key: text, ...}}, so an integer
// and a string stored under the same name are two different entries and never mix.
//
// Durability: save() replaces the file atomically (see replaceFileAtomically); changes not yet saved are
// also written at the end of every frame that made them, so a crash loses at most the frame it hit.
// Loading: a missing file is a fresh store; a damaged or unreadable one is moved aside to
// `prefs.json.damaged-N` (the first free N from 1) with a warning, and the store starts from defaults.
// All calls are made on the main thread.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Module.h"
#include "platform/store/AtomicFile.h"

namespace ef {

class PrefStore final : public Module {
public:
    static constexpr ModuleOrder kOrder = ModuleOrder::Prefs;
    static constexpr std::string_view kFileName = "prefs.json";

    explicit PrefStore(World& world) : Module(world) {}
    // Writes changes not yet saved.
    ~PrefStore() override;

    // Makes `folder` (created if missing) the home of the store and loads its file. Values set before
    // opening are kept over the loaded ones (and saved). False, with a warning, if the folder cannot be
    // created; the store then stays in memory.
    bool open(const std::filesystem::path& folder);
    bool isOpen() const { return !file_.empty(); }
    // The store file, or empty while the store is in memory only.
    const std::filesystem::path& filePath() const { return file_; }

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

    // Writes the whole store to its file now. False (with a warning naming the file and the cause) if the
    // write failed, leaving the previous file intact, or if the store has not been opened.
    bool save();
    // Whether something changed since the last successful save.
    bool hasUnsavedChanges() const { return dirty_; }

    // Runs inside every save between writing the temporary file and putting it in place (tests use it to
    // simulate a lost write).
    void setBeforeReplaceHook(BeforeReplaceHook hook) { beforeReplace_ = std::move(hook); }

    // Saves the changes of a frame that made some.
    void onFrameEnd() override;

private:
    void markChanged();
    void load();

    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, std::string, std::less<>> strings_;
    std::filesystem::path file_;
    bool dirty_ = false;             // changed since the last successful save
    bool changedThisFrame_ = false;  // changed since the last end of frame
    BeforeReplaceHook beforeReplace_;
};

}  // namespace ef
