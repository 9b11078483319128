// Parsing JSON text: every refusal of the JSON library comes back as a line, a column and a reason.

#include <gtest/gtest.h>

#include "platform/core/JsonText.h"

namespace {

TEST(JsonText, EveryRefusalHasAPlaceAndAReason) {
    struct Case {
        std::string text;
        std::size_t line, column;
        std::string reason;
    };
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
        ef::JsonTextProblem problem;
        EXPECT_FALSE(ef::parseJsonText<nlohmann::json>(c.text, problem)) << c.text;
        EXPECT_EQ(problem.line, c.line) << c.text;
        EXPECT_EQ(problem.column, c.column) << c.text;
        EXPECT_NE(problem.reason.find(c.reason), std::string::npos) << problem.reason;
        EXPECT_EQ(problem.reason.find("json.exception"), std::string::npos) << problem.reason;
    }
}

TEST(JsonText, TextBeyondTheLimitsIsRefusedAtThePlaceItCrossesThem) {
    const ef::JsonLimits limits{64, 3};
    struct Case {
        std::string text;
        std::size_t line, column;
        std::string reason;
    };
    const Case cases[] = {
        {"[[[[1]]]]", 1, 4, "nested deeper than 3 arrays and objects"},
        {"{\"a\":\n [{\"b\": {}}]}", 2, 9, "nested deeper than 3"},
        {"[" + std::string(70, ' ') + "]", 1, 65, "longer than 64 bytes"},
        // Brackets inside a text, escaped quotes among them, are not nesting: the text is fine.
        {"[\"[[[\\\"{{{\"]", 0, 0, ""},
    };
    for (const Case& c : cases) {
        ef::JsonTextProblem problem;
        const auto document = ef::parseJsonText<nlohmann::json>(c.text, problem, limits);
        EXPECT_EQ(!document, !c.reason.empty()) << c.text;
        if (c.reason.empty()) continue;
        EXPECT_EQ(problem.line, c.line) << c.text;
        EXPECT_EQ(problem.column, c.column) << c.text;
        EXPECT_NE(problem.reason.find(c.reason), std::string::npos) << problem.reason;
    }
    ef::JsonTextProblem problem;
    EXPECT_FALSE(
        ef::parseJsonText<nlohmann::json>(std::string(100000, '[') + std::string(100000, ']'), problem))
        << "the default limit: far deeper nesting is refused, not followed";
}

TEST(JsonText, ObjectsKeepTheirOrderAndTheLastValueOfARepeatedKey) {
    ef::JsonTextProblem problem;
    const auto ordered = ef::parseJsonText<nlohmann::ordered_json>(
        R"({"b": 1, "a": {"y": 1, "x": 2, "y": 3}, "b": [2]})", problem);
    ASSERT_TRUE(ordered);
    EXPECT_EQ(ordered->dump(), R"({"b":[2],"a":{"y":3,"x":2}})");
    const auto sorted = ef::parseJsonText<nlohmann::json>(R"({"b": 1, "a": 2, "b": 3})", problem);
    ASSERT_TRUE(sorted);
    EXPECT_EQ(sorted->dump(), R"({"a":2,"b":3})");
}

TEST(JsonText, ADocumentParsesToItsValue) {
    ef::JsonTextProblem problem;
    const auto document =
        ef::parseJsonText<nlohmann::ordered_json>(R"({"b": [1, 2.5e3], "a": null})", problem);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->dump(), R"({"b":[1,2500.0],"a":null})");
}

}  // namespace
