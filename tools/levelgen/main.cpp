// levelgen DATA_DIR: writes DATA_DIR/scenes/1.scene.json (the 45 arenas) and DATA_DIR/scenes/0.scene.json
// (the menu skeleton).

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/levelgen/LevelGenerator.h"

namespace {

bool writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: levelgen DATA_DIR\n");
        return 2;
    }
    const std::filesystem::path scenes = std::filesystem::path(argv[1]) / "scenes";
    std::error_code error;
    std::filesystem::create_directories(scenes, error);
    for (const auto& [name, text] : {std::pair{"1.scene.json", levelgen::levelSceneText()},
                                     std::pair{"0.scene.json", levelgen::menuSceneText()}}) {
        if (!writeFile(scenes / name, text)) {
            std::fprintf(stderr, "levelgen: cannot write %s\n", (scenes / name).c_str());
            return 1;
        }
        std::printf("wrote %s (%zu bytes)\n", (scenes / name).c_str(), text.size());
    }
    return 0;
}
