// The fonts of the data folder as the player sees them, through the real runner (offscreen when there is
// no display): the menu's title is drawn in the title role's own font, found in the data folder; with
// that file gone the run warns once, naming it, and draws the title in the default font; a broken role
// table refuses the run in one line naming the file and the place.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/Picture.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct MenuRun {
    int exitCode = -1;
    std::string err;
    eftest::Picture shot;
};

// A data folder like the build's, whose entries are links to it, with a fonts folder of its own.
fs::path dataWithOwnFonts(const fs::path& where) {
    fs::create_directories(where / "fonts");
    for (const auto& entry : fs::directory_iterator(EDGEFALL_BUILD_DATA_DIR)) {
        if (entry.path().filename() != "fonts")
            fs::create_symlink(entry.path(), where / entry.path().filename());
    }
    for (const auto& font : fs::directory_iterator(fs::path(EDGEFALL_BUILD_DATA_DIR) / "fonts"))
        fs::copy_file(font.path(), where / "fonts" / font.path().filename());
    return where;
}

// The menu half a second in, drawn from the data folder `assets`.
MenuRun menuFrom(const fs::path& assets, const fs::path& scratch) {
    const fs::path shot = scratch / "menu.png", err = scratch / "err.txt";
    fs::create_directories(scratch / "progress");
    const std::string command = std::string("\"") + EDGEFALL_EXECUTABLE + "\" --scene 0 --size 540x960" +
                                " --assets \"" + assets.string() + "\" --data-dir \"" +
                                (scratch / "progress").string() + "\" --screenshot \"" + shot.string() +
                                "\" --at 0.5 >/dev/null 2>\"" + err.string() + "\"";
    const int status = std::system(command.c_str());
    MenuRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = eftest::readText(err);
    if (run.exitCode == 0) run.shot = eftest::readPicture(shot);
    return run;
}

int differingPixels(const eftest::Picture& a, const eftest::Picture& b) {
    int differing = 0;
    for (std::size_t i = 0; i + 2 < a.rgb.size() && i + 2 < b.rgb.size(); i += 3) {
        if (eftest::quantisedColour(&a.rgb[i]) != eftest::quantisedColour(&b.rgb[i])) ++differing;
    }
    return differing;
}

TEST(FontRun, TheTitleIsDrawnInItsOwnFontAndAMissingOneFallsBackWithOneWarning) {
    const eftest::TempFolder scratch;
    const MenuRun shipped = menuFrom(EDGEFALL_BUILD_DATA_DIR, scratch.path() / "shipped");
    ASSERT_EQ(shipped.exitCode, 0) << shipped.err;
    EXPECT_EQ(shipped.err.find("font"), std::string::npos) << shipped.err;

    const fs::path assets = dataWithOwnFonts(scratch.path() / "data");
    fs::remove(assets / "fonts" / "LeagueSpartan-Bold.otf");
    const MenuRun fallback = menuFrom(assets, scratch.path() / "fallback");
    ASSERT_EQ(fallback.exitCode, 0) << fallback.err;
    const std::string missing =
        (assets / "fonts" / "LeagueSpartan-Bold.otf").string() + ": cannot open the font";
    const std::size_t first = fallback.err.find(missing);
    EXPECT_NE(first, std::string::npos) << fallback.err;
    EXPECT_EQ(fallback.err.find(missing, first + 1), std::string::npos) << "warned once: " << fallback.err;
    ASSERT_EQ(fallback.shot.width, shipped.shot.width);
    // The title and the numbers change face; the rest of the menu stays as it was.
    const int differing = differingPixels(shipped.shot, fallback.shot);
    EXPECT_GT(differing, 500) << "the title font is the data folder's own";
    EXPECT_LT(differing, shipped.shot.width * shipped.shot.height / 4);
}

TEST(FontRun, ABrokenRoleTableRefusesTheRunInOneLine) {
    const eftest::TempFolder scratch;
    const fs::path assets = dataWithOwnFonts(scratch.path() / "data");
    eftest::writeText(assets / "fonts" / "fonts.json", R"({"default": "DejaVuSans.ttf", "title": ["x"]})");
    const MenuRun run = menuFrom(assets, scratch.path() / "run");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "edgefall: " + (assets / "fonts" / "fonts.json").string() +
                           ": /title: expected a font file name\n");
}

}  // namespace
