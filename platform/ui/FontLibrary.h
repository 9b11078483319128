#pragma once
// FontLibrary: the fonts that text labels name, read once each. A label's `font` is empty (the default
// face), a role of the game's type ("title": bold titles and numbers, "label": button and panel labels,
// "icons": pictograms at private-use code points) or a font file's path. Roles name files of Debian's font
// packages; when one is missing the library says so once, with the file and the package, and uses the
// fallback (DejaVu Sans, which every install has). Without even that, face() is null and text is not drawn.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/ui/FontFace.h"

namespace ef {

// Where a role's font comes from.
struct FontRole {
    const char* name;      // as labels name it
    const char* file;      // preferred file
    const char* package;   // the Debian package that installs it (for the warning)
    const char* fallback;  // used when `file` cannot be read
};

class FontLibrary {
public:
    static constexpr const char* kDefaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kDefaultBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // The roles and their files.
    static const std::map<std::string, FontRole>& roles();

    // The face for a label's `font` value (see above); null only when not even the fallback reads.
    std::shared_ptr<const FontFace> face(const std::string& font);

private:
    std::shared_ptr<const FontFace> open(const std::string& file, const std::string& why);

    std::map<std::string, std::shared_ptr<const FontFace>> byName_;
    std::map<std::string, std::shared_ptr<const FontFace>> byFile_;
    std::set<std::string> failedFiles_;
};

}  // namespace ef
