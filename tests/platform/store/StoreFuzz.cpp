// libFuzzer target: any bytes as the store file. Opening must read it or move it aside untouched (nothing
// a player saved is ever lost), never crash, hang or leak; and what the store then saves must open again
// cleanly with the value just set.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/PrefStore.h"
#include "tests/support/FuzzFolder.h"

namespace {

constexpr const char* kProbe = "FuzzProbe";

bool sameFile(const std::filesystem::path& file, std::string_view bytes) {
    return std::filesystem::is_regular_file(file) && eftest::readText(file) == bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const eftest::FuzzFolder folder;
    static const bool quiet = (ef::log::setEchoToStderr(false), true);
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    folder.empty();
    const std::filesystem::path file = folder.write(std::string(ef::PrefStore::kFileName), bytes);
    std::filesystem::path aside = file;
    aside += ".damaged-1";
    {
        ef::World world;
        ef::PrefStore& store = world.module<ef::PrefStore>();
        if (!store.open(folder.path())) std::abort();
        // Read as it is, or kept aside byte for byte.
        if (!sameFile(file, bytes) && !sameFile(aside, bytes)) std::abort();
        store.setInt(kProbe, 7);
        if (!store.save()) std::abort();
    }
    const bool movedAside = std::filesystem::exists(aside);
    ef::World world;
    ef::PrefStore& reopened = world.module<ef::PrefStore>();
    if (!reopened.open(folder.path()) || reopened.getInt(kProbe, 0) != 7) std::abort();
    if (std::filesystem::exists(aside) != movedAside) std::abort();  // its own file was damage
    return 0;
}
