// Floats to the shortest text that reads back exactly, and doubles and floats from text: the same answers
// whether the standard library's to_chars and from_chars do the work (the desktop) or the C library does (the
// WebAssembly build).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "platform/core/BitCast.h"
#include "platform/core/FloatText.h"

namespace {

// The significant digits of a number's text: no sign, point, exponent, or leading and trailing zeros.
std::string significantDigits(const std::string& text) {
    std::string digits;
    for (const char c : text.substr(0, text.find_first_of("eE"))) {
        if (c >= '0' && c <= '9') digits += c;
    }
    digits.erase(0, digits.find_first_not_of('0'));
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits;
}

TEST(FloatText, TheShortestTextReadsBackAsTheSameFloat) {
    struct Case {
        float value;
        const char* digits;  // the fewest significant digits that still read back exactly
    };
    const Case cases[] = {
        {0.1f, "1"},
        {-3.25f, "325"},
        {0.3f, "3"},
        {1.0f / 3.0f, "33333334"},
        {100.0f, "1"},
        {123456.0f, "123456"},
        {16777216.0f, "16777216"},
        {1e20f, "1"},
        {0.0001f, "1"},
        {2.5e-7f, "25"},
        {std::numeric_limits<float>::max(), "34028235"},
        {std::numeric_limits<float>::min(), "11754944"},
        {std::numeric_limits<float>::denorm_min(), "1"},
    };
    for (const Case& c : cases) {
        const std::string text = ef::shortestText(c.value);
        EXPECT_EQ(ef::bitCast<std::uint32_t>(std::strtof(text.c_str(), nullptr)),
                  ef::bitCast<std::uint32_t>(c.value))
            << text;
        EXPECT_EQ(significantDigits(text), c.digits) << text;
    }
    const std::string negativeZero = ef::shortestText(-0.0f);
    EXPECT_EQ(ef::bitCast<std::uint32_t>(std::strtof(negativeZero.c_str(), nullptr)),
              ef::bitCast<std::uint32_t>(-0.0f))
        << negativeZero;
}

TEST(FloatText, ADoubleIsReadFromTheWholeTextOrNotAtAll) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"12.5", 12.5},
        {"-1e3", -1000.0},
        {"0", 0.0},
        {"18446744073709551616", 18446744073709551616.0},  // beyond 64-bit integers
        {"2.5E-3", 0.0025},
        {"1e400", std::nullopt},  // beyond a double's range
        {"", std::nullopt},
        {"1.5x", std::nullopt},
        {"1.5 ", std::nullopt},
        {" 1", std::nullopt},
        {"+1", std::nullopt},
        {"0x10", std::nullopt},
        {"e5", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ef::parseDouble(c.text), c.value) << '"' << c.text << '"';
}

TEST(FloatText, AFloatIsTheNearestToTheTextOrNothingBeyondItsRange) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    const Case cases[] = {
        {"0.1", 0.1f},
        {"16777217", 16777216.0f},  // halfway between two floats: to the even one
        {"3.4028235e38", std::numeric_limits<float>::max()},
        {"1e39", std::nullopt},  // beyond a float's range, though not a double's
        {"12,5", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ef::parseFloat(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
