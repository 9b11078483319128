// sfxgen DATA_DIR: writes every effect and music clip into DATA_DIR/audio/ as Ogg Vorbis.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/sfxgen/SoundBank.h"
#include "tools/sfxgen/VorbisEncoder.h"

// Encodes and writes the clips one at a time and stops at the first that fails, so files written
// before it stay in the folder. The exit code is 2 for a wrong argument count and 1 for a failed
// clip.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sfxgen DATA_DIR\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "audio";
    std::error_code error;
    // The error is not examined here; if the folder can't be made, opening the first clip's file
    // fails below.
    std::filesystem::create_directories(folder, error);
    for (const ef::AudioClip& clip : sfxgen::allClips()) {
        const ef::Result<std::string> bytes = sfxgen::encodeVorbis(clip);
        if (!bytes) {
            std::fprintf(stderr, "sfxgen: %s\n", bytes.error().line().c_str());
            return 1;
        }
        const std::filesystem::path path = folder / clip.name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes.value();
        if (!out) {
            std::fprintf(stderr, "sfxgen: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("wrote %s (%.2f s, %zu bytes)\n", path.c_str(), clip.seconds(), bytes.value().size());
    }
    return 0;
}
