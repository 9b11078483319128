#pragma once
// How the player's stores (PrefStore, SettingsStore) save their file: where it is and whether the store may
// write it, whether the store's contents are unsaved, the hand-over of the whole file to the world's
// DurableWriter (at save(), and at the end of a frame that changed something) and what the writer reports
// back. The store gives the text of its file whenever it is to be written. Main thread only.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace ef {

class DurableWriter;

class StoreSaver {
public:
    // `owner` names the store in warnings and errors ("PrefStore"), `fileName` is its file in the folder it
    // is opened in, `what` says what it keeps ("progress", "the settings"); `text` gives the whole file.
    StoreSaver(DurableWriter& writer, std::string_view owner, std::string_view fileName,
               std::string_view what, std::function<std::string()> text);

    // Makes `folder` (created if missing and claimed through the writer) the home of the file. False, with a
    // warning, when the folder cannot be used; while another running copy holds it the file may only be
    // read (writable() is false), with a warning.
    bool open(const std::filesystem::path& folder);
    bool isOpen() const { return !file_.empty(); }
    // The store file, or empty before open().
    const std::filesystem::path& file() const { return file_; }
    bool writable() const { return writable_; }

    // The file could not be used for `problem`: it is set aside when the store may write it, else left in
    // place; either way with a warning.
    void reportDamage(const std::string& problem) const;

    void markChanged() {
        dirty_ = true;
        changedThisFrame_ = true;
    }
    // Whether something changed that is not yet handed to the writer, or whose write failed.
    bool hasUnsavedChanges() const { return dirty_; }

    // Hands the whole file to the writer; false before open() or while the file is read-only.
    bool save();
    // Saves what is unsaved and waits until the writer has put it in the file: the write's error when it
    // failed, or when the store has not been opened or is read-only.
    Result<Done> waitUntilSaved();
    // Hears how the writes went, and saves the changes of a frame that made some.
    void onFrameEnd();

private:
    // The writer's news of the file: warns of failed saves, and marks their changes unsaved again.
    void takeSaveReport();

    DurableWriter& writer_;  // a module of the store's world, which goes after the store (ModuleOrder)
    std::string owner_;
    std::string fileName_;
    std::string what_;
    std::function<std::string()> text_;
    std::filesystem::path file_;
    bool writable_ = false;          // this store may write its file (its folder was claimed)
    bool dirty_ = false;             // changed since the last save, or its write failed
    bool changedThisFrame_ = false;  // changed since the last end of frame
};

}  // namespace ef
