// The fonts labels name: the role table of the data folder, refused with its file and place when broken;
// a role whose file is missing, or a role the table lacks, warned about once and drawn in the default
// face; and the build's data folder, whose roles each read their own font.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/FontRoles.h"
#include "tests/support/TempFolder.h"

namespace {

// Checks font loading in two layers. Tables given as plain text go through `parseFontRoles` alone,
// where each refusal is compared with the start of its error line. Whole folders go through
// `FontLibrary::load` and then `face`, which hands out the font for a role, the empty role being
// the default. Each library test builds its own `World`, so no loaded table or warning already
// given carries over. The path here is the build's own fonts folder, used both as a good table to
// load and as the source of the font that scratch folders copy.
const std::filesystem::path kBuildFonts = std::filesystem::path(EDGEFALL_BUILD_DATA_DIR) / "fonts";

// A fonts folder holding `table` as its role table and the build's default font.
class FontsFolder {
public:
    // The table is written as given, so a test can pass one that is broken or names absent files.
    // `copy_file` throws if the build's font is missing, which ends the test here rather than in a
    // misleading load error.
    explicit FontsFolder(const std::string& table) {
        eftest::writeText(scratch_.path() / "fonts.json", table);
        std::filesystem::copy_file(kBuildFonts / "DejaVuSans.ttf", scratch_.path() / "DejaVuSans.ttf");
    }
    // The reference is good only while this `FontsFolder` lives, so tests keep the folder in a
    // named variable.
    const std::filesystem::path& path() const { return scratch_.path(); }

private:
    eftest::TempFolder scratch_;
};

TEST(FontRoles, ABrokenTableIsRefusedWithItsFileAndPlace) {
    // The column counts from 1: in the first case the comma is character 20, and the brace at 21
    // stands where another key had to follow.
    const struct {
        const char* text;
        const char* line;  // the error's one line, after "roles.json: "
    } cases[] = {
        {R"({"default": "a.ttf",})", "line 1, column 21: syntax error while parsing object key"},
        {R"(["a.ttf"])", "expected an object of roles and their font files"},
        {R"({"title": "a.ttf"})", "missing \"default\", the font of every fallback"},
        {R"({"default": "a.ttf", "title": 3})", "/title: expected a font file name"},
        {R"({"default": "a.ttf", "title": ""})", "/title: expected a font file name"},
        {R"({"default": "../a.ttf"})", "/default: a font is a file name in the fonts folder, not a path"},
        {R"({"default": "a.ttf", "icons": "/usr/share/fonts/a.ttf"})",
         "/icons: a font is a file name in the fonts folder, not a path"},
        {R"({"default": "a.ttf", "": "b.ttf"})", "/: a role needs a name"},
        {R"({"default": "a.ttf", "a/b": 1})", "/a~1b: expected a font file name"},  // escaped as a pointer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ef::Result<ef::FontRoles> parsed = ef::parseFontRoles(c.text, "roles.json");
        ASSERT_FALSE(parsed.ok());
        // `rfind` from position 0 matches only at the start, so this is a prefix test: the parser
        // may add detail after the expected words.
        EXPECT_EQ(parsed.error().line().rfind(std::string("roles.json: ") + c.line, 0), 0u)
            << parsed.error().line();
    }
    // Two roles may share one file. The default lands in `defaultFile` alone and is not repeated
    // among `files`.
    const ef::Result<ef::FontRoles> good =
        ef::parseFontRoles(R"({"default": "a.ttf", "title": "b.otf", "label": "b.otf"})", "roles.json");
    ASSERT_TRUE(good.ok()) << good.error().line();
    EXPECT_EQ(good.value().defaultFile, "a.ttf");
    EXPECT_EQ(good.value().files,
              (std::map<std::string, std::string>{{"label", "b.otf"}, {"title", "b.otf"}}));
}

TEST(FontLibrary, ATableThatCannotBeUsedIsRefusedAndChangesNothing) {
    ef::World world;
    ef::FontLibrary& fonts = world.module<ef::FontLibrary>();
    const eftest::TempFolder empty;
    const ef::Result<> missing = fonts.load(empty.path());
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().line(),
              (empty.path() / "fonts.json").string() + ": cannot read the font role table");

    // This table parses well, but its default font is not in the folder. A missing default fails
    // the whole load, while a missing role file does not.
    const FontsFolder noDefault(R"({"default": "Absent.ttf"})");
    const ef::Result<> unreadable = fonts.load(noDefault.path());
    ASSERT_FALSE(unreadable.ok());
    // The message carries the scratch folder's path, so only its fixed parts are looked for.
    EXPECT_NE(unreadable.error().line().find("fonts.json: /default: "), std::string::npos);
    EXPECT_NE(unreadable.error().line().find("Absent.ttf: cannot open the font"), std::string::npos);
    EXPECT_FALSE(fonts.loaded());
    EXPECT_EQ(fonts.face(""), nullptr) << "before a table loads no text is measured or drawn";

    ASSERT_TRUE(fonts.load(kBuildFonts).ok());
    const FontsFolder broken(R"({"default": 7})");
    // A refused load must leave the earlier table in use: the default face still comes from the
    // build's folder, not from the scratch one.
    ASSERT_FALSE(fonts.load(broken.path()).ok());
    EXPECT_EQ(fonts.face("")->path(), (kBuildFonts / "DejaVuSans.ttf").string())
        << "the last good table stays";
}

TEST(FontLibrary, AMissingRoleFileOrAnUnknownRoleIsOneWarningAndTheDefaultFace) {
    const FontsFolder folder(
        R"({"default": "DejaVuSans.ttf", "title": "Absent-Bold.otf", "label": "Absent-Bold.otf"})");
    ef::World world;
    ef::FontLibrary& fonts = world.module<ef::FontLibrary>();
    ASSERT_TRUE(fonts.load(folder.path()).ok());
    const auto fallback = fonts.face("");
    ASSERT_NE(fallback, nullptr);

    // Capture starts after the load, so both warnings counted below come from asking for faces.
    ef::LogCapture log;
    // Nine asks give two warnings. "title" and "label" name the same absent file, so they share
    // one, which names "title" because it is asked for first; "headline" gives the other.
    for (int ask = 0; ask < 3; ++ask) {
        EXPECT_EQ(fonts.face("title"), fallback);
        EXPECT_EQ(fonts.face("label"), fallback);
        EXPECT_EQ(fonts.face("headline"), fallback);
    }
    ASSERT_EQ(log.entries().size(), 2u) << "one warning for the missing file, one for the unknown role";
    EXPECT_EQ(log.entries()[0].level, ef::LogLevel::Warning);
    EXPECT_EQ(log.entries()[0].message, (folder.path() / "Absent-Bold.otf").string() +
                                            ": cannot open the font (the 'title' font): using the default "
                                            "font, DejaVuSans.ttf");
    EXPECT_EQ(
        log.entries()[1].message,
        "no font role 'headline' in " + (folder.path() / "fonts.json").string() + ": using the default font");
}

TEST(FontLibrary, TheBuildsDataFolderHasEveryRolesOwnFontWithItsLicence) {
    ef::World world;
    ef::FontLibrary& fonts = world.module<ef::FontLibrary>();
    // Capture starts before the load here, so a warning from loading or from any role's face would
    // fail the test.
    ef::LogCapture log;
    ASSERT_TRUE(fonts.load(kBuildFonts).ok());
    for (const char* role : {"title", "label", "icons"}) {
        SCOPED_TRACE(role);
        // Stops the test before `at(role)` below could throw for a role the table lacks.
        ASSERT_TRUE(fonts.roles().files.contains(role));
        const auto face = fonts.face(role);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->path(), (kBuildFonts / fonts.roles().files.at(role)).string());
        EXPECT_NE(face, fonts.face("")) << "its own font, not the default";
    }
    EXPECT_TRUE(log.entries().empty());
    // The settings cog, the pause and the back arrow are pictograms of the icon font.
    for (const int icon : {0xF013, 0xF04C, 0xF060}) EXPECT_TRUE(fonts.face("icons")->hasGlyph(icon)) << icon;
    for (const char* licence :
         {"fonts-dejavu-core", "fonts-league-spartan", "fonts-comfortaa", "fonts-fork-awesome"})
        EXPECT_TRUE(std::filesystem::is_regular_file(kBuildFonts / (std::string(licence) + ".copyright")))
            << licence;
}

}  // namespace
