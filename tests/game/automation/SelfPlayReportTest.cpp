/*
 * Lets two computer players fight sessions one after another and checks the report's line for each
 * ended session and its summary table. The report listens to the session manager and the clock,
 * and writes to the given stream as a session ends. Because the next session starts by itself with
 * unit types of its own, each session's types must be read while it is still in play.
 */
#include "game/automation/SelfPlayReport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/battlefield/Castle.h"
#include "game/contracts/AbstractLocation.h"
#include "game/contracts/IPlayer.h"
#include "game/contracts/ITimeManager.h"
#include "game/contracts/IUnitType.h"
#include "game/session/BaseTimeManager.h"
#include "game/session/TestSessionManager.h"
#include "tests/game/session/SessionFixture.h"

namespace {

using namespace Project_Valdrum;
using ValdrumTests::SessionFixture;

class SelfPlayReportTest : public ::testing::Test, public SessionFixture {
  protected:
    // Writes the one location before loading the scene, then starts the first session. The cast
    // throws if the scene holds another kind of session manager.
    Tests::TestSessionManager& Start() {
        PlainLocation("L0", "Meadow");
        auto& session = dynamic_cast<Tests::TestSessionManager&>(Load(2));
        session.StartSession();
        return session;
    }
    static std::string Bonus(const IPlayer* player) {
        return std::string(ToString(player->UnitType()->BonusType()));
    }
    // Index 0 is the castle of ai1 and index 1 that of ai2. A wrong index or a point that is no
    // castle throws.
    Castle& CastleAt(Tests::TestSessionManager& session, std::size_t i) {
        return dynamic_cast<Castle&>(*session.CurrentLocation()->ControlPoints().at(i));
    }
};

TEST_F(SelfPlayReportTest, ALineForEachSessionAsItEndsAndATableOfPairings) {
    Tests::TestSessionManager& session = Start();
    auto* clock = dynamic_cast<BaseTimeManager*>(Container().Resolve<ITimeManager>());
    std::ostringstream out;
    Tests::SelfPlayReport report(session, *clock, out);

    // The second computer's castle falls: the first wins.
    const std::string first1 = Bonus(session.Players()[0]);
    const std::string second1 = Bonus(session.Players()[1]);
    // No frame has run yet, so the first line reads seconds=0. Both players are of type AI, so
    // only winner=ai1 tells which of them won.
    CastleAt(session, 1).CurrentHealth().SetValue(0);
    // The time runs out on the next one.
    const std::string first2 = Bonus(session.Players()[0]);
    const std::string second2 = Bonus(session.Players()[1]);
    // 3000 frames have to cover a session of 300 s, so each must move its clock by 0.1 s. The
    // frame itself lasts a fiftieth of that, 0.002 s.
    for (int tick = 0; tick < 3000; ++tick) {
        runtime.Frame(0.1f / 50.0f);
    }
    EXPECT_EQ(report.EndedSessions(), 2);
    EXPECT_EQ(out.str(), "session=1 location=Meadow index=0 result=AI ruined=AI seconds=0 ai1=" +
                             first1 + " ai2=" + second1 +
                             " winner=ai1\n"
                             "session=2 location=Meadow index=0 result=draw ruined=none "
                             "seconds=300 ai1=" +
                             first2 + " ai2=" + second2 + " winner=none\n");

    std::ostringstream summary;
    report.WriteSummary(summary);
    const std::string text = summary.str();
    // Finding the text at position 0 means that the summary starts with it.
    EXPECT_EQ(text.rfind("ai1 vs ai2", 0), 0u) << text;
    // Two sessions, one win for ai1, none for ai2 and one draw. The column widths are part of the
    // match.
    EXPECT_NE(text.find("\nall                         2        1        0        1\n"),
              std::string::npos)
        << text;
    // The line break before and the space after tie the pairing to the start of a row.
    for (const std::string& pairing : {first1 + " vs " + second1, first2 + " vs " + second2}) {
        EXPECT_NE(text.find("\n" + pairing + " "), std::string::npos) << pairing << "\n" << text;
    }
}

TEST_F(SelfPlayReportTest, ReportsNothingOnceDestroyed) {
    Tests::TestSessionManager& session = Start();
    std::ostringstream out;
    { Tests::SelfPlayReport report(session, *Container().Resolve<ITimeManager>(), out); }
    // The report is gone but the stream is not, so a handler left subscribed would show up as
    // text.
    CastleAt(session, 0).CurrentHealth().SetValue(0);
    EXPECT_EQ(out.str(), "");
}

}  // namespace
