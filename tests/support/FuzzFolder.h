#pragma once
// A scratch folder for a fuzz target's files, emptied before each input. On a memory file system when
// there is one (/dev/shm), since the loaders flush every write to the device and a disk would make each
// run wait for it.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "tests/support/TempFolder.h"

namespace eftest {

class FuzzFolder {
public:
    FuzzFolder() : folder_(memoryOrTemporary()) {}

    const std::filesystem::path& path() const { return folder_.path(); }

    // Removes everything in the folder.
    void empty() const {
        for (const auto& entry : std::filesystem::directory_iterator(path()))
            std::filesystem::remove_all(entry.path());
    }
    // Writes `bytes` as `name` in the folder; returns its path.
    std::filesystem::path write(const std::string& name, std::string_view bytes) const {
        std::filesystem::path file = path() / name;
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

private:
    static std::filesystem::path memoryOrTemporary() {
        const std::filesystem::path memory = "/dev/shm";
        const bool usable = std::filesystem::is_directory(memory) && ::access(memory.c_str(), W_OK) == 0;
        return usable ? memory : std::filesystem::temp_directory_path();
    }

    TempFolder folder_;
};

}  // namespace eftest
