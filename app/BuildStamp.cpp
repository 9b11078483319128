#include "app/BuildStamp.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace edgefall {

namespace {

// The folders and files of the data folder that shape play; pictures and sounds do not.
constexpr std::array<const char*, 6> kPlayData = {"scenes",      "prefabs", "materials",
                                                  "controllers", "themes",  "audio/cues.json"};

// FNV-1a, 64 bits: enough to tell two data folders apart, and the same on every platform.
class Fnv {
public:
    void add(const std::string& bytes) {
        for (const char c : bytes) {
            value_ ^= static_cast<unsigned char>(c);
            value_ *= 1099511628211ull;
        }
        add0();
    }
    std::uint64_t value() const { return value_; }

private:
    void add0() { value_ *= 1099511628211ull; }  // a separator, so "ab"+"c" differs from "a"+"bc"
    std::uint64_t value_ = 1469598103934665603ull;
};

// Every regular file under `dataFolder` of the play data, as paths relative to it, in name order.
std::vector<std::filesystem::path> playFiles(const std::filesystem::path& dataFolder) {
    std::vector<std::filesystem::path> files;
    for (const char* part : kPlayData) {
        const std::filesystem::path start = dataFolder / part;
        std::error_code error;
        if (std::filesystem::is_regular_file(start, error)) {
            files.emplace_back(part);
            continue;
        }
        for (auto it = std::filesystem::recursive_directory_iterator(start, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_regular_file(error))
                files.push_back(std::filesystem::relative(it->path(), dataFolder));
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::string buildStamp(const std::filesystem::path& dataFolder) {
    Fnv hash;
    for (const std::filesystem::path& file : playFiles(dataFolder)) {
        std::ifstream in(dataFolder / file, std::ios::binary);
        hash.add(file.generic_string());
        hash.add(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    std::array<char, 17> hex{};
    std::snprintf(hex.data(), hex.size(), "%016llx", static_cast<unsigned long long>(hash.value()));
    return std::string(EDGEFALL_VERSION) + " " + hex.data();
}

}  // namespace edgefall
