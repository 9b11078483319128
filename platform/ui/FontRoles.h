#pragma once
// The font role table (data/fonts/fonts.json): which font file each role of the game's type uses. Text
// labels name a role; the files sit beside the table, in the fonts folder of the data folder:
//
//   {
//     "default": "DejaVuSans.ttf",         the face of a label that names no role, and every fallback
//     "title": "LeagueSpartan-Bold.otf",   bold titles and numbers
//     "label": "Comfortaa-Bold.ttf",       button and panel labels
//     "icons": "forkawesome-webfont.ttf"   pictograms at private-use code points
//   }
//
// "default" is required; every other key is a role. A value is a file name in the fonts folder, never a
// path: the same table serves every platform, a browser's packed data folder included.

#include <map>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace ef {

struct FontRoles {
    static constexpr const char* kTableFile = "fonts.json";  // in the fonts folder
    static constexpr const char* kDefaultRole = "default";

    std::string defaultFile;                   // file name in the fonts folder
    std::map<std::string, std::string> files;  // role -> file name in the fonts folder (not "default")
};

// Parses the text of a role table read from `file` (named in the error with the JSON pointer of the place).
Result<FontRoles> parseFontRoles(std::string_view text, const std::string& file);

}  // namespace ef
