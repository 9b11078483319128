// picdiff BEFORE AFTER [MARKED]: compares two PNG pictures, or every PNG of folder BEFORE with the file of
// the same name in folder AFTER. Prints, for each, the pixels that differ (count and share), the largest
// difference of one channel and the box around them; with MARKED (a folder when comparing folders) it
// writes each picture with its differing pixels in magenta. Exit code 0 when every pair is the same, 1
// when some differ, 2 on bad input.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "tools/picdiff/PictureDiff.h"

namespace {

namespace fs = std::filesystem;

// 0 same, 1 different, 2 unreadable.
int comparePair(const fs::path& before, const fs::path& after, const fs::path& marked) {
    std::string error;
    const picdiff::Picture a = picdiff::readPicture(before.string(), error);
    const picdiff::Picture b =
        error.empty() ? picdiff::readPicture(after.string(), error) : picdiff::Picture{};
    if (!error.empty()) {
        std::fprintf(stderr, "picdiff: %s\n", error.c_str());
        return 2;
    }
    const picdiff::Difference d = picdiff::compare(a, b);
    const std::string name = after.filename().string();
    if (!d.sameSize) {
        std::printf("%s: sizes differ (%dx%d, %dx%d)\n", name.c_str(), a.width, a.height, b.width, b.height);
        return 1;
    }
    if (d.differing == 0) {
        std::printf("%s: same (%ld pixels)\n", name.c_str(), d.total);
        return 0;
    }
    std::printf("%s: %ld of %ld pixels differ (%.3f%%), by up to %d, within x %d..%d, y %d..%d\n",
                name.c_str(), d.differing, d.total,
                100.0 * static_cast<double>(d.differing) / static_cast<double>(d.total), d.largest, d.left,
                d.right, d.top, d.bottom);
    if (!marked.empty() && !stbi_write_png(marked.string().c_str(), d.marked.width, d.marked.height, 3,
                                           d.marked.rgb.data(), d.marked.width * 3)) {
        std::fprintf(stderr, "picdiff: %s: cannot be written\n", marked.string().c_str());
        return 2;
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr,
                     "usage: picdiff BEFORE AFTER [MARKED]  (two PNG files, or two folders of them)\n");
        return 2;
    }
    const fs::path before = argv[1], after = argv[2];
    const fs::path marked = argc == 4 ? fs::path(argv[3]) : fs::path();
    if (!fs::is_directory(before)) return comparePair(before, after, marked);
    if (!marked.empty()) fs::create_directories(marked);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(before)) {
        if (entry.path().extension() == ".png") files.push_back(entry.path().filename());
    }
    std::sort(files.begin(), files.end());
    int worst = 0;
    for (const fs::path& file : files) {
        if (!fs::exists(after / file)) {
            std::printf("%s: missing from %s\n", file.string().c_str(), after.string().c_str());
            worst = std::max(worst, 1);
            continue;
        }
        worst = std::max(worst,
                         comparePair(before / file, after / file, marked.empty() ? marked : marked / file));
    }
    return worst;
}
