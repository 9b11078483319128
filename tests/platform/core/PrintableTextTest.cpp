// Quoting file and command-line text in messages: control characters and bytes that are not UTF-8 are
// escaped, everything else is kept.

#include <gtest/gtest.h>

#include "platform/core/PrintableText.h"

namespace {

TEST(PrintableText, EscapesWhatWouldBreakTheLineOrDriveTheTerminal) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"plain /entities/0 'name'", "plain /entities/0 'name'"},
        {"a\nb\r\nc\td", "a\\nb\\r\\nc\\td"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"\x1b[2Jclear", "\\x1b[2Jclear"},
        {"del\x7f", "del\\x7f"},
        {"Grüße ✓ 🙂", "Grüße ✓ 🙂"},     // well-formed UTF-8 of two, three and four bytes
        {"bad\xff", "bad\\xff"},                      // a byte that never starts a character
        {"cut\xe2\x9c", "cut\\xe2\\x9c"},             // a sequence cut short
        {"long\xc0\xaf", "long\\xc0\\xaf"},           // an over-long form of '/'
        {"half\xed\xa0\x80", "half\\xed\\xa0\\x80"},  // a lone surrogate
        {"csi\xc2\x9b"
         "2J",
         "csi\\xc2\\x9b2J"},  // U+009B, a control of the second set
        {"back\\slash", "back\\slash"},
    };
    for (const Case& c : cases) EXPECT_EQ(ef::printableText(c.in), c.out) << c.out;
}

}  // namespace
