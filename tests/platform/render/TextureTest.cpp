// Loading textures from PNG files, and the errors for files that are not.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "tests/support/FailureText.h"
#include "tests/support/TempFolder.h"

namespace {

// Each test writes real PNG bytes into its own temporary folder and reads them back through
// `loadPng`; the tests on made textures at the end need no files. Loading checks the file and
// learns its size, while the pixels are decoded at their first use. A fault can therefore show up
// in two places: as the error of the load result, or later as a log line and white pixels, when
// the file changed in between.
class TextureFiles : public ::testing::Test {
protected:
    std::string path(const char* name) const { return (scratch_.path() / name).string(); }
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before a test loads it. Binary mode keeps line ends inside PNG data unchanged.
    void writeBytes(const std::string& file, const std::string& bytes) const {
        std::ofstream(file, std::ios::binary) << bytes;
    }

    eftest::TempFolder scratch_;
};

TEST_F(TextureFiles, LoadsRgbaPixelsTopRowFirst) {
    // 2 × 2, RGB (no alpha): red, green on top; blue, white below.
    const unsigned char rgb[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    const std::string file = path("quad.png");
    // The last argument is the bytes per row: 2 pixels of 3 channels make 6. The writer returns 0
    // on failure.
    ASSERT_NE(stbi_write_png(file.c_str(), 2, 2, 3, rgb, 6), 0);

    const ef::Result<std::shared_ptr<ef::Texture>> loaded = ef::Texture::loadPng(file);
    ASSERT_TRUE(loaded) << loaded.error().line();
    const ef::Texture& t = *loaded.value();
    EXPECT_EQ(t.width(), 2);
    EXPECT_EQ(t.height(), 2);
    EXPECT_EQ(t.name(), file);
    // This must stay ahead of the first `pixel` call, which decodes the file; asking for size and
    // name does not.
    EXPECT_FALSE(t.decoded()) << "the size is known, the pixels wait for their first use";
    EXPECT_EQ(t.pixel(1, 0), ef::Vec4(0, 1, 0, 1));
    EXPECT_TRUE(t.decoded());
    EXPECT_EQ(t.pixel(0, 1), ef::Vec4(0, 0, 1, 1));
    // The file has three channels, but pixels are held as RGBA: 2 × 2 × 4 = 16 bytes.
    EXPECT_EQ(t.pixels().size(), 16u);
}

TEST_F(TextureFiles, BadFilesGiveAnErrorNamingTheFile) {
    const std::string missing = path("missing.png");
    const std::string text = path("notes.png");
    writeBytes(text, "not an image");
    const std::string empty = path("empty.png");
    writeBytes(empty, "");
    const unsigned char px[] = {1, 2, 3, 4};
    const std::string whole = path("whole.png");
    ASSERT_NE(stbi_write_png(whole.c_str(), 1, 1, 4, px, 4), 0);
    std::ifstream in(whole, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // This finds the chunk's type; its data starts four bytes later, so `idat + 5` is the second
    // data byte.
    const std::size_t idat = bytes.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    const auto variant = [&](const char* name, const std::string& changed) {
        writeBytes(path(name), changed);
        return path(name);
    };
    // Flipping one bit leaves the chunk's length and stored checksum as they were, so the chunk is
    // still found whole and only the checksum fails.
    std::string flipped = bytes;
    flipped[idat + 5] = static_cast<char>(flipped[idat + 5] ^ 0x10);  // a bit of the compressed pixels
    // The cuts follow the PNG layout: an 8-byte signature, then IHDR with 4 bytes of length, 4 of
    // type, 13 of data and 4 of checksum, ending at byte 33. Twenty bytes thus stop inside IHDR,
    // and the last 12 bytes are the whole IEND chunk.
    const struct {
        std::string file;
        const char* says;
    } cases[] = {
        {missing, "cannot open"},
        {text, "not a PNG file"},
        {empty, "empty"},
        {variant("truncated.png", bytes.substr(0, 20)), "broken PNG data (the IHDR chunk runs past the end"},
        {variant("cut.png", bytes.substr(0, idat + 10)), "broken PNG data (the IDAT chunk runs past the end"},
        {variant("no-end.png", bytes.substr(0, bytes.size() - 12)), "no IEND chunk"},
        {variant("flipped.png", flipped), "the IDAT chunk is damaged"},
        {variant("no-header.png", bytes.substr(0, 8) + bytes.substr(33)),
         "the first chunk is IDAT, not IHDR"},
        // A chunk type of control bytes is quoted escaped, on one line.
        {variant("control-type.png", bytes.substr(0, 12) + std::string("\n\x1b\0H", 4) + bytes.substr(16)),
         "the \\n\\x1b\\x00H chunk is damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const ef::Result<std::shared_ptr<ef::Texture>> r = ef::Texture::loadPng(c.file);
        ASSERT_FALSE(r);
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // line begins with the file's name.
        EXPECT_EQ(r.error().line().rfind(c.file + ": ", 0), 0u) << r.error().line();
        EXPECT_NE(r.error().line().find(c.says), std::string::npos) << r.error().line();
        EXPECT_TRUE(eftest::isOnePrintableLine(r.error().line())) << r.error().line();
    }
}

TEST_F(TextureFiles, AFileThatNoLongerDecodesWhenFirstUsedGivesWhiteAndAnError) {
    const unsigned char black[] = {0, 0, 0, 255, 0, 0, 0, 255};
    const struct {
        const char* name;
        void (*change)(const std::string& file);
        const char* says;
    } cases[] = {
        {"gone.png", [](const std::string& file) { std::filesystem::remove(file); }, "cannot open"},
        {"resized.png",
         [](const std::string& file) {
             const unsigned char one[] = {0, 0, 0, 255};
             stbi_write_png(file.c_str(), 1, 1, 4, one, 4);
         },
         "now 1x1 pixels, was 2x1 when loaded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = path(c.name);
        ASSERT_NE(stbi_write_png(file.c_str(), 2, 1, 4, black, 8), 0);
        const ef::Result<std::shared_ptr<ef::Texture>> loaded = ef::Texture::loadPng(file);
        ASSERT_TRUE(loaded) << loaded.error().line();
        c.change(file);
        // The capture starts after the load and before the first pixel is read, so it sees the
        // message of the delayed decoding.
        ef::LogCapture log;
        EXPECT_EQ(loaded.value()->pixel(1, 0), ef::Vec4(1.0f));
        EXPECT_EQ(log.count(file + ": " + c.says), 1) << "logged once, naming the file";
        // A second read stays white and adds no log line: the failed decoding is remembered, not
        // tried and reported again.
        EXPECT_EQ(loaded.value()->pixel(0, 0), ef::Vec4(1.0f));
        EXPECT_EQ(log.count(file), 1);
    }
}

TEST(Texture, TheRevisionGrowsWithEveryChangeButNotWithReading) {
    auto t = ef::Texture::solid(2, 2, ef::Vec4(1.0f));
    const std::uint64_t made = t->revision();
    // Reading through a const reference picks the read-only `pixels()`; the writable one counts as
    // a change, as the end of this test shows.
    const ef::Texture& reader = *t;
    (void)reader.pixels();
    (void)reader.pixel(0, 0);
    EXPECT_EQ(t->revision(), made);
    t->setPixel(1, 1, ef::Vec4(0.0f));
    const std::uint64_t painted = t->revision();
    EXPECT_GT(painted, made);
    t->pixels()[0] = 7;
    EXPECT_GT(t->revision(), painted) << "writable pixels may be changed by the caller";
}

TEST(Texture, GeneratedTexturesAndSpriteRectangles) {
    auto t = ef::Texture::solid(4, 2, {1, 0.5f, 0, 1});
    EXPECT_FLOAT_EQ(t->aspect(), 2.0f);
    // Channels are stored in bytes, and 0.5 × 255 = 127.5 has no exact byte, so one step of 1/255
    // is allowed.
    EXPECT_NEAR(t->pixel(3, 1).y, 0.5f, 1.0f / 255.0f);
    t->setPixel(0, 0, {0, 0, 0, 0});
    EXPECT_EQ(t->pixel(0, 0), ef::Vec4(0.0f));
    t->setPixel(1, 0, {1.5f, -0.5f, 2.0f, 1.0f});  // out of range: held to 0..1, not wrapped
    EXPECT_EQ(t->pixel(1, 0), ef::Vec4(1.0f, 0.0f, 1.0f, 1.0f));

    const ef::Sprite half(t, ef::Rect{2, 0, 2, 2});
    // The pixel rectangle is divided by the 4 × 2 texture: x 2/4 = 0.5, width 2/4 = 0.5, height
    // 2/2 = 1.
    EXPECT_EQ(half.uvRect(), (ef::Rect{0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(ef::Sprite::whole(t)->rect(), (ef::Rect{0, 0, 4, 2}));
    EXPECT_EQ(ef::Sprite().uvRect(), ef::Rect{});
}

}  // namespace
