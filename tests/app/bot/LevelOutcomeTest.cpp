// The lines a player of levels writes: one JSON line per level and a summary, figures to six digits.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/bot/LevelOutcome.h"

namespace {

TEST(LevelOutcome, OneJsonLinePerLevelAndASummary) {
    edgefall::bot::LevelOutcome won{3, 3, true, 100.0f, 3.0f, 12, 18, 41.5, ""};
    // An empty reason leaves the key out of the line, and 100.0f is written as 100 with no
    // decimals.
    EXPECT_EQ(edgefall::bot::outcomeLine(won),
              "{\"level\":3,\"environment\":3,\"result\":\"win\",\"percent\":100,\"rating\":3,\"coins\":12,"
              "\"knockouts\":18,\"sim_seconds\":41.5}");
    edgefall::bot::LevelOutcome lost{4, 4, false, 70.0f, 0.0f, 0, 7, 20.0, "fell"};
    EXPECT_EQ(edgefall::bot::outcomeLine(lost),
              "{\"level\":4,\"environment\":4,\"result\":\"lose\",\"percent\":70,\"rating\":0,\"coins\":0,"
              "\"knockouts\":7,\"sim_seconds\":20,\"reason\":\"fell\"}");
    // The totals add both outcomes: 18 + 7 knockouts, 12 + 0 coins and 41.5 + 20 seconds; only the
    // lost level's number, 4, is listed.
    EXPECT_EQ(edgefall::bot::summaryLine({won, lost}),
              "{\"summary\":true,\"levels\":2,\"wins\":1,\"losses\":1,\"lost_levels\":[4],\"knockouts\":25,"
              "\"coins\":12,\"sim_seconds\":61.5}");
}

TEST(LevelOutcome, TextIsEscapedAndFiguresKeepSixDigits) {
    edgefall::bot::LevelOutcome lost{0, 0, false, 33.3333f, 1.0f / 3.0f, 0, 1, 7.25, "said \"no\"\\\n"};
    // Parsing throws on a bare quote or a raw line break inside a string, so it checks the
    // escaping before any value is compared.
    const nlohmann::json line = nlohmann::json::parse(edgefall::bot::outcomeLine(lost));
    EXPECT_EQ(line["reason"], "said \"no\"\\\n");
    // The float nearest 33.3333 differs from the double 33.3333, so this holds only if the text
    // was rounded to six digits.
    EXPECT_DOUBLE_EQ(line["percent"].get<double>(), 33.3333);
    EXPECT_DOUBLE_EQ(line["rating"].get<double>(), 0.333333);
    EXPECT_DOUBLE_EQ(line["sim_seconds"].get<double>(), 7.25);
    // With no outcomes the totals are written as 0 and the list as [], not left out.
    EXPECT_EQ(edgefall::bot::summaryLine({}),
              "{\"summary\":true,\"levels\":0,\"wins\":0,\"losses\":0,"
              "\"lost_levels\":[],\"knockouts\":0,\"coins\":0,\"sim_seconds\":0}");
}

}  // namespace
