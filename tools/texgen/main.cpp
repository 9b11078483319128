// texgen DATA_DIR: draws every generated picture and writes it under DATA_DIR (see TextureCatalog.h); the
// theme pictures follow DATA_DIR/themes/.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/texgen/FloorArt.h"
#include "tools/texgen/TextureCatalog.h"
#include "tools/themes/ThemeTable.h"

// Checks the themes before drawing, so a bad theme file stops the run with no picture written.
// Pictures are then drawn and written one at a time; a failed write ends the run but leaves the
// earlier ones in place. Returns 2 for wrong usage, 1 for a failure and 0 when done.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: texgen DATA_DIR\n");
        return 2;
    }
    const std::filesystem::path data(argv[1]);
    const ef::Result<themes::ThemeTable> themes = themes::loadThemes(data);
    // Carries a loading error over, so one test below covers both steps.
    const ef::Result<> usable = themes ? texgen::checkPatterns(themes.value()) : ef::Result<>(themes.error());
    if (!usable) {
        std::fprintf(stderr, "texgen: %s\n", usable.error().line().c_str());
        return 1;
    }
    for (const texgen::GeneratedTexture& texture : texgen::textureCatalog(themes.value())) {
        const std::filesystem::path path = data / texture.path;
        // Not tested: without its folder the file cannot open, and the stream check reports that.
        std::error_code error;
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
