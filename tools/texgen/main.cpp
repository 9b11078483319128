// texgen DATA_DIR: draws every generated picture and writes it under DATA_DIR (see TextureCatalog.h); the
// theme pictures follow DATA_DIR/themes/.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/texgen/FloorArt.h"
#include "tools/texgen/TextureCatalog.h"
#include "tools/themes/ThemeTable.h"

// Exits with 2 for wrong usage, 1 for bad theme data or a failed write, and 0 once every picture
// is written. A failed write stops the run, leaving the earlier pictures in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: texgen DATA_DIR\n");
        return 2;
    }
    const std::filesystem::path data(argv[1]);
    const themes::ThemeLoad themes = themes::loadThemes(data);
    // Patterns are checked only when a table was loaded; otherwise the loader's message is the
    // problem. The loop below relies on this to dereference the table.
    std::string problem = themes.table ? texgen::checkPatterns(*themes.table) : themes.error;
    if (!problem.empty()) {
        std::fprintf(stderr, "texgen: %s\n", problem.c_str());
        return 1;
    }
    for (const texgen::GeneratedTexture& texture : texgen::textureCatalog(*themes.table)) {
        const std::filesystem::path path = data / texture.path;
        std::error_code error;
        // The error code is not read here: a folder that could not be made shows up below as a
        // stream that did not open.
        std::filesystem::create_directories(path.parent_path(), error);
        const std::vector<std::uint8_t> bytes = texture.draw().encodePng();
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "texgen: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("wrote %s (%zu bytes)\n", path.c_str(), bytes.size());
    }
    return 0;
}
