// Parsing JSON text: every refusal of the JSON library comes back as a line, a column and a reason.

#include <gtest/gtest.h>

#include "platform/core/JsonText.h"

namespace {

std::string placeOf(std::size_t line, std::size_t column) {
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

TEST(JsonText, EveryRefusalHasAPlaceAndAReason) {
    struct Case {
        std::string text;
        std::size_t line, column;
        std::string reason;
    };
    // Lines and columns count from 1, and a tab is one column. Text that stops short is placed
    // just past its end: the 7 bytes of {"a": 1 give column 8. A broken literal is placed at the
    // byte that breaks it, the brace after "tru" in column 11, but an overflowing number at its
    // first character.
    const Case cases[] = {
        {"", 1, 1, "unexpected end of input"},
        {"{\"a\": 1", 1, 8, "unexpected end of input; expected '}'"},
        {"{\n  \"a\": tru}", 2, 11, "invalid literal"},
        {"[1, 2]\n[3]", 2, 1, "expected end of input"},
        {"{\"a\":\n\t1e999}", 2, 2, "number overflow parsing '1e999'"},
        {"[-1e400]", 1, 2, "number overflow parsing '-1e400'"},
        {"[\"\xff\"]", 1, 3, "invalid string: ill-formed UTF-8 byte"},
    };
    for (const Case& c : cases) {
        const auto document = ef::parseJsonText<nlohmann::json>(c.text);
        ASSERT_FALSE(document) << c.text;
        const ef::Error& error = document.error();
        EXPECT_EQ(error.place, placeOf(c.line, c.column)) << c.text;
        EXPECT_NE(error.message.find(c.reason), std::string::npos) << error.message;
        // The library's own exception prefix must not reach the message.
        EXPECT_EQ(error.message.find("json.exception"), std::string::npos) << error.message;
    }
}

TEST(JsonText, TextBeyondTheLimitsIsRefusedAtThePlaceItCrossesThem) {
    const ef::JsonLimits limits{64, 3};
    struct Case {
        std::string text;
        std::size_t line, column;
        std::string reason;
    };
    // The place is the first byte over a limit: the fourth bracket of [[[[1]]]], or byte 65 of a
    // text of 1 + 70 + 1 = 72 bytes. An empty reason marks a text that must be accepted, and its
    // 0, 0 is not compared.
    const Case cases[] = {
        {"[[[[1]]]]", 1, 4, "nested deeper than 3 arrays and objects"},
        {"{\"a\":\n [{\"b\": {}}]}", 2, 9, "nested deeper than 3"},
        {"[" + std::string(70, ' ') + "]", 1, 65, "longer than 64 bytes"},
        // Brackets inside a text, escaped quotes among them, are not nesting: the text is fine.
        {"[\"[[[\\\"{{{\"]", 0, 0, ""},
    };
    for (const Case& c : cases) {
        const auto document = ef::parseJsonText<nlohmann::json>(c.text, limits);
        EXPECT_EQ(!document, !c.reason.empty()) << c.text;
        if (c.reason.empty()) continue;
        EXPECT_EQ(document.error().place, placeOf(c.line, c.column)) << c.text;
        EXPECT_NE(document.error().message.find(c.reason), std::string::npos) << document.error().message;
    }
    EXPECT_FALSE(ef::parseJsonText<nlohmann::json>(std::string(100000, '[') + std::string(100000, ']')))
        << "the default limit: far deeper nesting is refused, not followed";
}

TEST(JsonText, ObjectsKeepTheirOrderAndTheLastValueOfARepeatedKey) {
    // A repeated key keeps its first position and takes its last value, so "b" stays ahead of "a"
    // although [2] is read after it.
    const auto ordered =
        ef::parseJsonText<nlohmann::ordered_json>(R"({"b": 1, "a": {"y": 1, "x": 2, "y": 3}, "b": [2]})");
    ASSERT_TRUE(ordered);
    EXPECT_EQ(ordered.value().dump(), R"({"b":[2],"a":{"y":3,"x":2}})");
    // The plain json type sorts its keys, so here only the value shows which "b" won.
    const auto sorted = ef::parseJsonText<nlohmann::json>(R"({"b": 1, "a": 2, "b": 3})");
    ASSERT_TRUE(sorted);
    EXPECT_EQ(sorted.value().dump(), R"({"a":2,"b":3})");
}

TEST(JsonText, ADocumentParsesToItsValue) {
    const auto document = ef::parseJsonText<nlohmann::ordered_json>(R"({"b": [1, 2.5e3], "a": null})");
    ASSERT_TRUE(document);
    // 2.5e3 stays a floating-point number and is written as 2500.0, while 1 and 2 stay integers.
    EXPECT_EQ(document.value().dump(), R"({"b":[1,2500.0],"a":null})");
}

}  // namespace
