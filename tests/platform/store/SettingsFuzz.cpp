// libFuzzer target: any bytes as settings.json, read the way the game reads it. Opening must read the file
// or move it aside untouched; reading the player's settings (which warns about every unusable value,
// quoting it) must keep each warning one printable line; a changed setting must save and read back, and
// the file saved must stay within a few times the length of what was read (a number is written back in
// at most about five times its shortest spelling: 1e15 as 1000000000000000.0), however deep it nests.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/SettingsStore.h"
#include "services/PlayerSettings.h"
#include "tests/support/FailureText.h"
#include "tests/support/FuzzFolder.h"

namespace {

constexpr std::size_t kGrowth = 5;              // the most a value's text grows when written back
constexpr std::size_t kWrittenSettings = 1024;  // bytes: room for every setting the game writes

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (ef::log::setEchoToStderr(false), true);
    (void)quiet;
    static const eftest::FuzzFolder folder;
    folder.empty();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path file = folder.write(std::string(ef::SettingsStore::kFileName), bytes);
    bool vibration = false;
    {
        ef::LogCapture log;
        ef::World world;
        ef::SettingsStore& store = world.module<ef::SettingsStore>();
        if (!store.open(folder.path())) std::abort();
        PlayerSettings settings = PlayerSettings::read(store);
        for (const ef::LogEntry& entry : log.entries()) {
            if (!eftest::isOnePrintableLine(entry.message)) std::abort();
        }
        settings.vibration = !settings.vibration;
        vibration = settings.vibration;
        settings.write(store);
        if (!store.save() || !store.waitUntilSaved()) std::abort();
        if (std::filesystem::file_size(file) > kGrowth * size + kWrittenSettings) std::abort();
    }
    ef::World world;
    ef::SettingsStore& reopened = world.module<ef::SettingsStore>();
    if (!reopened.open(folder.path())) std::abort();
    if (PlayerSettings::read(reopened).vibration != vibration) std::abort();
    return 0;
}
