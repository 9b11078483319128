// libFuzzer target: any bytes as an arena theme file (the first byte picks which of a theme and the list
// of environments they replace; the other file stays a good one). Reading must refuse them in one printable
// line naming the file, or give themes every environment of which names one that exists and an enemy skin
// there is.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "tests/support/FailureText.h"
#include "tests/support/FuzzFolder.h"
#include "tools/themes/ThemeTable.h"

namespace {

constexpr std::string_view kGoodTheme =
    R"({"floor": {"pattern": "sand", "colours": ["#FFEEDD"], "metres": 4},
        "trim": {"pattern": "bricks", "colours": ["#806040"], "metres": 2},
        "backdrop": {"zenith": "#8FD3FF", "horizon": "#E6F7FF"},
        "light": {"sun": "#FFFFFF", "sky": "#808080", "ground": "#404040"}, "accents": ["#FFD34D"]})";
constexpr std::string_view kGoodEnvironments =
    R"({"environments": [{"theme": "a", "enemySkin": 0}, {"theme": "a", "enemySkin": 4}]})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const eftest::FuzzFolder folder;
    if (size == 0) return 0;
    const bool asTheme = data[0] % 2 == 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    folder.empty();
    std::filesystem::create_directories(folder.path() / "themes");
    folder.write("themes/a.theme.json", asTheme ? bytes : kGoodTheme);
    folder.write("themes/environments.json", asTheme ? kGoodEnvironments : bytes);
    const ef::Result<themes::ThemeTable> table = themes::loadThemes(folder.path());
    if (!table) {
        const std::string line = table.error().line();
        if (!eftest::isOnePrintableLine(line) || line.find("themes/") == std::string::npos) std::abort();
        return 0;
    }
    const themes::ThemeTable& read = table.value();
    if (read.environments.empty() || read.enemySkins.size() != read.environments.size()) std::abort();
    for (std::size_t e = 0; e < read.environments.size(); ++e) {
        if (!read.find(read.environments[e])) std::abort();
        if (read.enemySkins[e] < 0 || read.enemySkins[e] >= themes::kEnemySkinCount) std::abort();
    }
    return 0;
}
