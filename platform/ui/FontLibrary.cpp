/*
 * Resolves a label's font name to a face through two caches, one by role and one by file. face()
 * answers from the role cache and falls to faceOfRole() on a miss, which consults the file cache
 * before reading the disk. Both caches store fallbacks as well as successes, so a failure is not
 * retried until load() runs again.
 */
#include "platform/ui/FontLibrary.h"

#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/core/PrintableText.h"

namespace ef {

Result<> FontLibrary::load(const std::filesystem::path& folder) {
    const std::string tableFile = (folder / FontRoles::kTableFile).string();
    std::ifstream in(tableFile, std::ios::binary);
    if (!in) return Error{tableFile, "", "cannot read the font role table"};
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Result<FontRoles> parsed = parseFontRoles(text, tableFile);
    if (!parsed) return parsed.error();
    Result<std::shared_ptr<const FontFace>> fallback =
        FontFace::load((folder / parsed.value().defaultFile).string());
    if (!fallback) return Error{tableFile, "/default", fallback.error().line()};
    // Members change only from here on, after each step that can fail, so a failed reload keeps
    // the old fonts working.
    folder_ = folder;
    roles_ = std::move(parsed).value();
    defaultFace_ = std::move(fallback).value();
    byRole_.clear();
    // Seeding the default file lets a role that names the same file share its face without a
    // second read.
    byFile_ = {{roles_.defaultFile, defaultFace_}};
    return Done{};
}

std::shared_ptr<const FontFace> FontLibrary::face(const std::string& font) {
    if (!defaultFace_) return nullptr;
    if (font.empty() || font == FontRoles::kDefaultRole) return defaultFace_;
    if (const auto known = byRole_.find(font); known != byRole_.end()) return known->second;
    std::shared_ptr<const FontFace> found = faceOfRole(font);
    // Storing the default face for an unknown role is what limits its warning to one.
    byRole_[font] = found;
    return found;
}

// The first time a role is asked for: its file's face, or the default face after one warning.
std::shared_ptr<const FontFace> FontLibrary::faceOfRole(const std::string& role) {
    const auto entry = roles_.files.find(role);
    if (entry == roles_.files.end()) {
        log::warning(printableText("no font role '" + role + "' in " +
                                   (folder_ / FontRoles::kTableFile).string() + ": using the default font"));
        return defaultFace_;
    }
    if (const auto shared = byFile_.find(entry->second); shared != byFile_.end()) return shared->second;
    Result<std::shared_ptr<const FontFace>> loaded = FontFace::load((folder_ / entry->second).string());
    if (!loaded) {
        log::warning(printableText(loaded.error().line() + " (the '" + role +
                                   "' font): using the default font, " + roles_.defaultFile));
    }
    std::shared_ptr<const FontFace> face = loaded ? std::move(loaded).value() : defaultFace_;
    // A failed file is stored too, so a second role naming it gets the default face with no new
    // read or warning.
    byFile_[entry->second] = face;
    return face;
}

}  // namespace ef
