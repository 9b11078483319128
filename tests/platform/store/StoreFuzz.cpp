// libFuzzer target: any bytes as a store file, the progress store's (prefs.json) and the settings
// store's (settings.json) alike. Opening must read it or move it aside untouched (nothing a player saved is
// ever lost), never crash, hang or leak; and what the store then saves must open again cleanly with the
// value just set.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/PrefStore.h"
#include "platform/store/SettingsStore.h"
#include "tests/support/FuzzFolder.h"

namespace {

constexpr const char* kProbe = "FuzzProbe";

bool sameFile(const std::filesystem::path& file, std::string_view bytes) {
    return std::filesystem::is_regular_file(file) && eftest::readText(file) == bytes;
}

void setProbe(ef::PrefStore& store) {
    store.setInt(kProbe, 7);
}
bool hasProbe(const ef::PrefStore& store) {
    return store.getInt(kProbe, 0) == 7;
}
void setProbe(ef::SettingsStore& store) {
    store.setFlag(kProbe, true);
}
bool hasProbe(const ef::SettingsStore& store) {
    return store.flag(kProbe) == true;
}

// Opens a `Store` on `bytes` as its file, sets the probe, saves, and opens again.
template <class Store>
void check(const eftest::FuzzFolder& folder, std::string_view bytes) {
    folder.empty();
    const std::filesystem::path file = folder.write(std::string(Store::kFileName), bytes);
    std::filesystem::path aside = file;
    aside += ".damaged-1";
    {
        ef::World world;
        Store& store = world.module<Store>();
        if (!store.open(folder.path())) std::abort();
        if (!sameFile(file, bytes) && !sameFile(aside, bytes)) std::abort();  // read as it is, or kept aside
        setProbe(store);
        if (!store.save()) std::abort();
    }
    const bool movedAside = std::filesystem::exists(aside);
    ef::World world;
    Store& reopened = world.module<Store>();
    if (!reopened.open(folder.path()) || !hasProbe(reopened)) std::abort();
    std::filesystem::path again = file;
    again += movedAside ? ".damaged-2" : ".damaged-1";
    if (std::filesystem::exists(again)) std::abort();  // its own file was damage
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const eftest::FuzzFolder folder;
    static const bool quiet = (ef::log::setEchoToStderr(false), true);
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check<ef::PrefStore>(folder, bytes);
    check<ef::SettingsStore>(folder, bytes);
    return 0;
}
