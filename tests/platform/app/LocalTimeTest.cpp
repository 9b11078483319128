// The local date and time: its text form, parsing back, and the settable clock.

#include <gtest/gtest.h>

#include "platform/app/LocalTime.h"

namespace {

// Checks that local date and time values survive the trip to text and back, that parsing accepts
// just the one form, and that arithmetic carries across days and years. The last test sets the
// clock, which is shared by the process, and clears it again so that later readers get system
// time.
TEST(LocalTime, TextRoundTripsToTheSecond) {
    // Both ends of the four-digit year range and a leap day are included.
    const ef::LocalDateTime times[] = {
        {2026, 12, 23, 5, 32, 3}, {1, 1, 1, 0, 0, 0}, {2024, 2, 29, 23, 59, 59}, {9999, 12, 31, 12, 0, 0}};
    for (const ef::LocalDateTime& t : times) {
        const std::string text = t.text();
        EXPECT_EQ(ef::LocalDateTime::parse(text), t) << text;
    }
    EXPECT_EQ((ef::LocalDateTime{2026, 12, 23, 5, 32, 3}.text()), "2026-12-23 05:32:03");
    EXPECT_EQ((ef::LocalDateTime{2026, 3, 4, 5, 6, 7}.text()), "2026-03-04 05:06:07")
        << "day and month kept apart";
}

TEST(LocalTime, OtherTextDoesNotParse) {
    // Some have the wrong shape, such as a stray space or sign; others have the right shape but a
    // value out of range, such as 29 February in 2025, which is no leap year.
    const char* bad[] = {
        "",
        "2026-12-23",
        "2026-12-23 05:32",
        "2026-12-23 05:32:03 ",
        " 2026-12-23 05:32:03",
        "2026-12-23T05:32:03",
        "12/23/2026 05:32:03",
        "23.12.2026 05:32:03",
        "2026-13-01 00:00:00",
        "2026-00-10 00:00:00",
        "2025-02-29 00:00:00",
        "2026-04-31 00:00:00",
        "2026-12-23 24:00:00",
        "2026-12-23 05:60:00",
        "2026-12-23 05:32:60",
        "0000-01-01 00:00:00",
        "2026-1a-23 05:32:03",
        "+026-12-23 05:32:03",
    };
    for (const char* text : bad)
        EXPECT_EQ(ef::LocalDateTime::parse(text), std::nullopt) << '"' << text << '"';
}

TEST(LocalTime, SecondsBetweenCrossDaysAndGoNegative) {
    const ef::LocalDateTime a{2026, 12, 31, 23, 59, 30};
    EXPECT_EQ(ef::secondsBetween(a, {2027, 1, 1, 0, 0, 30}), 60);
    EXPECT_EQ(ef::secondsBetween(a, {2026, 12, 31, 23, 57, 30}), -120);
    // The 31 seconds lead from 23:59:30 to 00:00:01 on 1 January, and the 86400 add one day.
    EXPECT_EQ(a.plusSeconds(86400 + 31), (ef::LocalDateTime{2027, 1, 2, 0, 0, 1}));
}

TEST(LocalTime, SetClockAnswersUntilCleared) {
    ef::local_clock::set(ef::LocalDateTime{2026, 5, 1, 10, 0, 0});
    EXPECT_EQ(ef::local_clock::now().text(), "2026-05-01 10:00:00");
    // A negative step moves the set clock back: 90 s before 10:00:00 is 09:58:30.
    ef::local_clock::advance(-90);
    EXPECT_EQ(ef::local_clock::now().text(), "2026-05-01 09:58:30");
    ef::local_clock::set(std::nullopt);
    const ef::LocalDateTime system = ef::local_clock::now();
    EXPECT_GE(system.year, 2024) << "the system clock again";
    EXPECT_EQ(ef::LocalDateTime::parse(system.text()), system);
}

}  // namespace
