// sfxgen DATA_DIR: writes every effect and music clip into DATA_DIR/audio/ as 16-bit WAV.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/audio/WavCodec.h"
#include "tools/sfxgen/SoundBank.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sfxgen DATA_DIR\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "audio";
    std::error_code error;
    // A failure here is not reported by itself: opening the clip's file below then fails, and the
    // check after the write returns 1.
    std::filesystem::create_directories(folder, error);
    for (const ef::AudioClip& clip : sfxgen::allClips()) {
        const std::filesystem::path path = folder / clip.name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << ef::encodeWav(clip);
        // One test covers both a failed open and a failed write, because a stream that did not
        // open stays failed through the insertion. Clips written earlier stay on disk.
        if (!out) {
            std::fprintf(stderr, "sfxgen: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("wrote %s (%.2f s)\n", path.c_str(), clip.seconds());
    }
    return 0;
}
