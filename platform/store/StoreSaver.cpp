/*
 * Tracks whether a store's contents are unsaved and passes the file's whole text to the writer. A
 * change sets the dirty flag, handing over clears it, and a failed write reported later sets it
 * again. Until open() succeeds nothing is written and changes just stay marked.
 */
#include "platform/store/StoreSaver.h"

#include <optional>
#include <utility>

#include "platform/store/DurableWriter.h"
#include "platform/store/StoreFile.h"

namespace ef {

StoreSaver::StoreSaver(DurableWriter& writer, std::string_view owner, std::string_view fileName,
                       std::string_view what, std::function<std::string()> text)
    : writer_(writer), owner_(owner), fileName_(fileName), what_(what), text_(std::move(text)) {}

bool StoreSaver::open(const std::filesystem::path& folder) {
    const std::optional<StoreFolder> opened = openStoreFolder(writer_, owner_, folder, fileName_, what_);
    if (!opened) return false;
    file_ = opened->file;
    writable_ = opened->writable;
    return true;
}

void StoreSaver::reportDamage(const std::string& problem) const {
    if (writable_) {
        setDamagedFileAside(owner_, file_, problem);
    } else {
        reportDamagedFileLeftInPlace(owner_, file_, problem);
    }
}

bool StoreSaver::save() {
    if (!isOpen() || !writable_) return false;  // nowhere to save to, or another copy saves there
    writer_.replace(file_, text_());
    // Cleared at hand-over, before the outcome is known; takeSaveReport() sets it again if the
    // write fails.
    dirty_ = false;
    return true;
}

Result<Done> StoreSaver::waitUntilSaved() {
    if (!isOpen()) return Error::because(owner_ + ": not opened, so there is nowhere to save to");
    if (!writable_) return Error{file_.string(), {}, "not saved: another running copy holds the folder"};
    if (dirty_) save();
    writer_.finish();
    // Taken after finish(), so that the report covers the write just waited for.
    takeSaveReport();
    if (dirty_) return Error{file_.string(), {}, "the last save failed (see the warning above)"};
    return Done{};
}

void StoreSaver::takeSaveReport() {
    if (ef::takeSaveReport(writer_, owner_, file_)) dirty_ = true;
}

void StoreSaver::onFrameEnd() {
    if (isOpen() && writable_) {
        takeSaveReport();
        // A failed write is not retried every frame: it waits for a frame with a change, or for a
        // call of save() or waitUntilSaved().
        if (changedThisFrame_ && dirty_) save();
    }
    changedThisFrame_ = false;
}

}  // namespace ef
