// The quick reader of plain scene JSON: whatever it reads is exactly what the JSON library's parser
// builds, and whatever it is unsure of it leaves to that parser.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/scene/PlainJsonReader.h"

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The library's document for `text`, or null when it refuses it.
std::optional<ef::Json> libraryParse(std::string_view text) {
    try {
        return ef::Json::parse(text.begin(), text.end());
    } catch (const ef::Json::exception&) {
        return std::nullopt;
    }
}

TEST(PlainJsonReader, ReadsPlainTextAsTheLibraryDoesAndLeavesTheRestToIt) {
    struct Case {
        const char* text;
        bool plain;  // whether the quick reader takes it
    };
    const Case cases[] = {
        {R"({"entities": [{"name": "Floor", "layer": "Ground", "active": false, "tag": null}]})", true},
        {R"([0, -0, 1, -1, 18446744073709551615, -9223372036854775808, 18446744073709551616, -9223372036854775809])",
         true},
        {R"([0.5, -2.25e3, 1E-2, 3e+4, 1.0, 1e308])", true},
        {" \t\r\n {\"a\" :\n[ ] , \"b\":{ } } \n", true},
        {R"({"a": "tab\tinside \"quoted\" \\ \/ \b\f\n\r"})", true},     // escapes
        {R"(["\u0041\u00e9\u20AC\uD83D\uDE00"])", true},                 // four sizes of code point
        {"[\"caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80 \x7F\"]", true},  // UTF-8 as it is
        {R"(["\uD83D"])", false},                                        // a high surrogate alone
        {R"(["\uDE00"])", false},                                        // a low surrogate alone
        {R"(["\x"])", false},                                            // no such escape
        {R"(["\u12G4"])", false},
        {"[\"\xC0\x80\"]", false},          // an overlong form
        {"[\"\xED\xA0\x80\"]", false},      // a surrogate written out
        {"[\"\xF4\x90\x80\x80\"]", false},  // past U+10FFFF
        {"[\"\xE2\x80\"]", false},          // cut short
        {"[\"a\tb\"]", false},              // a raw control character
        {R"({"a": 1, "a": 2})", false},     // a repeated key: the library keeps the last
        {R"([01])", false},                 // bad numbers, bad syntax: the library says why
        {R"([1.])", false},
        {R"([.5])", false},
        {R"([+1])", false},
        {R"([1e400])", false},
        {R"([1, 2,])", false},
        {R"({"a": 1} x)", false},
        {R"([tru])", false},
        {"", false},
        {"\xEF\xBB\xBF{}", false},  // a byte order mark
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
         "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<ef::Json> quick = ef::readPlainJson(c.text);
        EXPECT_EQ(quick.has_value(), c.plain);
        if (!quick) continue;
        const std::optional<ef::Json> library = libraryParse(c.text);
        ASSERT_TRUE(library.has_value());
        EXPECT_EQ(*quick, *library);
        EXPECT_EQ(quick->dump(), library->dump()) << "the same number kinds and key order";
    }
}

TEST(PlainJsonReader, ReadsTheShippedFilesAsTheLibraryDoesAndTakesTheLevelScene) {
    const std::filesystem::path root = EDGEFALL_SOURCE_DIR;
    int files = 0;
    for (const auto* folder : {"data/scenes", "data/prefabs", "tests/platform/scene/fuzz-corpus"}) {
        for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
            SCOPED_TRACE(entry.path().string());
            const std::string text = readFile(entry.path());
            const std::optional<ef::Json> library = libraryParse(text);
            const std::optional<ef::Json> quick = ef::readPlainJson(text);
            if (entry.path().filename() == "1.scene.json") {
                ASSERT_TRUE(quick.has_value()) << "the level scene, the largest file by far, is plain";
            }
            if (!quick) continue;
            ASSERT_TRUE(library.has_value());
            EXPECT_EQ(quick->dump(), library->dump());
            ++files;
        }
    }
    EXPECT_GT(files, 10);
}

}  // namespace
