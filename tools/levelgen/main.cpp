// levelgen DATA_DIR: writes DATA_DIR/scenes/1.scene.json (the 45 arenas, in the themes of
// DATA_DIR/themes/), DATA_DIR/scenes/0.scene.json (the menu skeleton) and the themes' materials.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/ThemeContent.h"
#include "tools/themes/ThemeTable.h"

namespace {

// Binary mode keeps line ends as they were built, so the bytes are the same on every platform. A
// path that cannot be opened leaves the stream failed, and the result is false.
bool writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

// Returns 2 for wrong usage and 1 for bad themes or a failed write. All texts are built in memory
// before the first file is written, so a rejected theme table leaves the data folder untouched; a
// failed write leaves the earlier files in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: levelgen DATA_DIR\n");
        return 2;
    }
    const std::filesystem::path data(argv[1]);
    const ef::Result<themes::ThemeTable> loaded = themes::loadThemes(data);
    if (!loaded) {
        std::fprintf(stderr, "levelgen: %s\n", loaded.error().line().c_str());
        return 1;
    }
    const themes::ThemeTable& table = loaded.value();
    if (table.environments.size() != static_cast<std::size_t>(levelgen::kEnvironmentCount)) {
        std::fprintf(stderr,
                     "levelgen: themes/environments.json: /environments: expected %d environments, got %zu\n",
                     levelgen::kEnvironmentCount, table.environments.size());
        return 1;
    }
    std::vector<std::pair<std::string, std::string>> files = levelgen::themeMaterialFiles(table);
    files.emplace_back("scenes/1.scene.json", levelgen::levelSceneText(table));
    files.emplace_back("scenes/0.scene.json", levelgen::menuSceneText());
    for (const auto& [name, text] : files) {
        const std::filesystem::path path = data / name;
        // The error is not examined here: if the folder could not be made, opening the file below
        // fails and is reported with its path.
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        if (!writeFile(path, text)) {
            std::fprintf(stderr, "levelgen: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("wrote %s (%zu bytes)\n", path.c_str(), text.size());
    }
    return 0;
}
