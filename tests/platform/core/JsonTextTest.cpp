// Parsing JSON text: every refusal of the JSON library comes back as a line, a column and a reason.

#include <gtest/gtest.h>

#include "platform/core/JsonText.h"

namespace {

// Runs malformed texts through ef::parseJsonText and checks the line, column and reason left in
// the problem, then checks that a good text gives a document. A refusal is an empty result, not an
// exception.
TEST(JsonText, EveryRefusalHasAPlaceAndAReason) {
    struct Case {
        std::string text;
        std::size_t line, column;
        std::string reason;
    };
    // Places count from 1, and an unexpected end lies just past the last character: the second
    // text has 7 characters, so column 8. An overflowing number is placed at its first character.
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

TEST(JsonText, ADocumentParsesToItsValue) {
    ef::JsonTextProblem problem;
    const auto document =
        ef::parseJsonText<nlohmann::ordered_json>(R"({"b": [1, 2.5e3], "a": null})", problem);
    ASSERT_TRUE(document);
    // ordered_json keeps "b" before "a" as written.
    EXPECT_EQ(document->dump(), R"({"b":[1,2500.0],"a":null})");
}

}  // namespace
