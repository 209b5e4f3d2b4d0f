/*
 * Feeds hand-made event rows to LevelReport and checks both its per-level figures and the exact
 * table it writes. The helpers build rows with the same names and [name, type, value] parameters
 * as the game's analytics events, so no game or store has to run. The cases cover ordinary play,
 * rows that cannot be read, and no rows at all.
 */
#include "game/analytics/LevelReport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::AnalyticsEventStore;
using Project_Valdrum::Analytics::LevelReport;

AnalyticsEventStore::Row Event(const std::string& name, const std::string& params) {
    AnalyticsEventStore::Row row;
    row.name = name;
    row.params = params;
    return row;
}

// The name is pasted into the JSON unescaped, so it must not contain quotes or backslashes.
AnalyticsEventStore::Row Start(int level, const std::string& name) {
    return Event("level_start", R"([["level","int",)" + std::to_string(level) +
                                    R"(],["level_name","string",")" + name +
                                    R"("],["level_count","int",1]])");
}

// `result` is free text, which lets a test pass a word the report does not know.
AnalyticsEventStore::Row Finish(int level, const std::string& name, const std::string& result,
                                int time) {
    return Event("level_finish", R"([["level","int",)" + std::to_string(level) +
                                     R"(],["level_name","string",")" + name +
                                     R"("],["level_count","int",1],["result","string",")" + result +
                                     R"("],["time","int",)" + std::to_string(time) + "]]");
}

// Rows arrive as levels 2, 1, 0 and come out sorted by number. Meadow's 300, 41 and 120 sort to a
// median of 120, the draw included; Ridge's 90 and 100 average to 95; Highlands has no finish and
// shows a dash. The technical event is skipped without counting as unreadable.
TEST(LevelReport, CountsEachLevelsStartsAndEndsWithTheMedianBattleTime) {
    const LevelReport report({
        Event("technical",
              R"([["step_name","string","01_gameStart"],["first_start","bool",true]])"),
        Start(2, "Ridge"), Finish(2, "Ridge", "victory", 90), Start(1, "Meadow"),
        Finish(1, "Meadow", "draw", 300), Start(1, "Meadow"), Finish(1, "Meadow", "defeat", 41),
        Start(1, "Meadow"), Finish(1, "Meadow", "defeat", 120), Start(2, "Ridge"),
        Finish(2, "Ridge", "defeat", 100),
        Start(0, "Highlands"),  // still playing, or the game was closed
    });
    std::ostringstream out;
    report.Write(out);
    EXPECT_EQ(out.str(),
              "level name                 starts victories defeats draws median seconds\n"
              "    0 Highlands                 1         0       0     0              -\n"
              "    1 Meadow                    3         0       2     1            120\n"
              "    2 Ridge                     2         1       1     0             95\n");
    EXPECT_EQ(report.Levels()[2].MedianTime(), 95.0);
}

// Three rows fail: broken JSON, a level given as a string, and an unknown result. The two good
// finishes both count although there is only one start, and their 7 and 8 seconds give 7.5.
TEST(LevelReport, UnreadableEventsAreLeftOutAndCounted) {
    const LevelReport report({
        Start(1, "Meadow"),
        Event("level_start", "not json"),
        Event("level_finish", R"([["level","string","1"],["level_name","string","Meadow"]])"),
        Finish(1, "Meadow", "surrender", 12),
        Finish(1, "Meadow", "victory", 7),
        Finish(1, "Meadow", "victory", 8),
    });
    ASSERT_EQ(report.Levels().size(), 1u);
    // The index is a position in the list, not a level number: Meadow is level 1 but stands first.
    EXPECT_EQ(report.Levels()[0].starts, 1);
    EXPECT_EQ(report.Levels()[0].victories, 2);
    EXPECT_EQ(report.Levels()[0].MedianTime(), 7.5);
    EXPECT_EQ(report.Unreadable(), 3);
    std::ostringstream out;
    report.Write(out);
    // Searching for both lines as one string also checks that the note directly follows the last
    // row.
    EXPECT_NE(
        out.str().find("    1 Meadow                    1         2       0     0            7.5\n"
                       "3 level events could not be read and are left out\n"),
        std::string::npos)
        << out.str();
}

// The heading is still written, with a sentence in place of the rows.
TEST(LevelReport, NoEventsSayThatNoLevelWasPlayed) {
    std::ostringstream out;
    LevelReport({}).Write(out);
    EXPECT_EQ(out.str(),
              "level name                 starts victories defeats draws median seconds\n"
              "no level has been played on this machine yet\n");
}

}  // namespace
