#include "platform/ui/FontLibrary.h"

#include "platform/core/Log.h"

namespace ef {

const std::map<std::string, FontRole>& FontLibrary::roles() {
    static const std::map<std::string, FontRole> table = {
        {"title",
         {"title", "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf", "fonts-league-spartan",
          kDefaultBoldFile}},
        {"label",
         {"label", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", "fonts-comfortaa",
          kDefaultBoldFile}},
        {"icons",
         {"icons", "/usr/share/fonts/truetype/fork-awesome/forkawesome-webfont.ttf", "fonts-fork-awesome",
          kDefaultFile}},
    };
    return table;
}

std::shared_ptr<const FontFace> FontLibrary::open(const std::string& file, const std::string& why) {
    if (const auto found = byFile_.find(file); found != byFile_.end()) return found->second;
    if (failedFiles_.contains(file)) return nullptr;
    Result<std::shared_ptr<const FontFace>> face = FontFace::load(file);
    if (!face) {
        failedFiles_.insert(file);
        log::warning(face.error().line() + why);
        return nullptr;
    }
    byFile_[file] = face.value();
    return std::move(face).value();
}

std::shared_ptr<const FontFace> FontLibrary::face(const std::string& font) {
    if (const auto found = byName_.find(font); found != byName_.end()) return found->second;
    std::shared_ptr<const FontFace> face;
    const auto role = roles().find(font);
    if (font.empty()) {
        face = open(kDefaultFile, " (the default font, from fonts-dejavu-core): text is not drawn");
    } else if (role != roles().end()) {
        const FontRole& r = role->second;
        face = open(r.file,
                    std::string(" (the '") + r.name + "' font, from " + r.package + "): using " + r.fallback);
        if (!face) face = open(r.fallback, " (the fallback font, from fonts-dejavu-core)");
    } else {
        face = open(font, ": using the default font");
        if (!face)
            face = open(kDefaultFile, " (the default font, from fonts-dejavu-core): text is not drawn");
    }
    byName_[font] = face;
    return face;
}

}  // namespace ef
