/*
 * Finds where a store's file lives and whether it may be written, reads it whole, and deals with
 * damaged files and failed saves. Opening claims the folder first, and the answer decides both
 * whether a leftover temporary file is cleared and what the store may do with its file later.
 * Failures come back as results or go to the log as warnings, so a store can carry on in memory or
 * from defaults.
 */
#include "platform/store/StoreFile.h"

#include "platform/core/Log.h"
#include "platform/core/PrintableText.h"
#include "platform/os/AtomicReplace.h"
#include "platform/os/Files.h"
#include "platform/store/DurableWriter.h"

namespace ef {

namespace {

// Moves `file` to the first free `NAME.damaged-N`; returns the new name.
Result<std::filesystem::path> moveAside(const std::filesystem::path& file) {
    // Tries the numbers 1 to 9999 in order: with `.damaged-1` present and `.damaged-2` free, the
    // file becomes `.damaged-2`.
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path aside = file;
        aside += ".damaged-" + std::to_string(n);
        const Result<os::PathKind> kind = os::pathKind(aside);
        // A name whose kind cannot be determined counts as taken, so the rename is not tried on
        // it.
        if (!kind || kind.value() != os::PathKind::Missing) continue;
        const Result<Done> moved = os::renamePath(file, aside);
        if (moved) return aside;
        // A failed rename ends the search; later numbers are not tried.
        return Error::because(moved.error().message);
    }
    return Error::because("no free name");
}

}  // namespace

Result<std::optional<std::string>> readStoreFile(const std::filesystem::path& file, std::size_t longest) {
    const Result<os::PathKind> kind = os::pathKind(file);
    if (!kind) return Error::because(kind.error().message);
    // A missing file is a success holding an empty optional, which callers can tell apart from an
    // error and from a file that exists but has no text.
    if (kind.value() == os::PathKind::Missing) return std::optional<std::string>();
    if (kind.value() != os::PathKind::File) return Error::because("is not a regular file");
    Result<std::string> text = os::readFile(file, longest);
    if (!text) return Error::because(text.error().message);
    return std::optional<std::string>(std::move(text).value());
}

std::optional<StoreFolder> openStoreFolder(DurableWriter& writer, std::string_view owner,
                                           const std::filesystem::path& folder, std::string_view fileName,
                                           std::string_view what) {
    const auto refuse = [&](const std::string& why) -> std::optional<StoreFolder> {
        log::warning(printableText(std::string(owner) + ": cannot use the data folder \"" + folder.string() +
                                   "\": " + why + "; " + std::string(what) + " stays in memory"));
        return std::nullopt;
    };
    if (folder.empty()) return refuse("no folder named");
    const Result<DurableWriter::FolderClaim> claim = writer.claimFolder(folder);
    if (!claim) return refuse(claim.error().line());
    const std::filesystem::path file = folder / fileName;
    // A folder held by another copy is still a success, only with `writable` false. Returning here
    // also keeps the removal below from touching the temporary file of the copy that holds the
    // folder.
    if (!claim.value().claimed) {
        // A holder of 0 leaves the process number out of the warning.
        const int holder = claim.value().holderProcess;
        log::warning(printableText(std::string(owner) + ": the data folder \"" + folder.string() +
                                   "\" is in use by another running copy" +
                                   (holder ? " (process " + std::to_string(holder) + ")" : std::string()) +
                                   "; reading " + std::string(what) + " from it without saving"));
        return StoreFolder{file, false};
    }
    (void)os::removeFile(
        os::temporaryFileFor(file));  // a leftover that cannot go is replaced at the next save
    return StoreFolder{file, true};
}

bool takeSaveReport(DurableWriter& writer, std::string_view owner, const std::filesystem::path& file) {
    const DurableWriter::Report report = writer.takeReport(file);
    for (const Error& failure : report.failures)
        log::warning(std::string(owner) + ": saving failed: " + failure.line());
    // A failure with a newer write still pending gives false: the outcome of that write decides,
    // and it comes with a later report.
    return report.lastWriteFailed && report.settled;
}

void setDamagedFileAside(std::string_view owner, const std::filesystem::path& file,
                         const std::string& problem) {
    const Result<std::filesystem::path> aside = moveAside(file);
    log::warning(printableText(std::string(owner) + ": " + file.string() + " " + problem + "; " +
                               (aside ? "kept as " + aside.value().string()
                                      : "could not be moved aside (" + aside.error().message + ")") +
                               "; starting from defaults"));
}

void reportDamagedFileLeftInPlace(std::string_view owner, const std::filesystem::path& file,
                                  const std::string& problem) {
    log::warning(printableText(std::string(owner) + ": " + file.string() + " " + problem +
                               "; left in place, as another running copy holds the folder; starting from "
                               "defaults"));
}

}  // namespace ef
