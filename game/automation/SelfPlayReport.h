#pragma once

#include <map>
#include <ostream>
#include <string>
#include <utility>

#include "engine/core/WeakRef.h"
#include "game/contracts/BonusTypes.h"

namespace engine {
class Object;
}  // namespace engine

namespace Project_Valdrum {
class ITimeManager;
class IPlayer;
}  // namespace Project_Valdrum

namespace Project_Valdrum::Tests {

class TestSessionManager;

// What self-play tells whoever runs it: one line for every session that ends, as it ends,
//   session=3 location=Meadow index=2 result=AI ruined=AI seconds=141.3 ai1=ROAD ai2=DEFENCE
//   winner=ai2
// (result is the winner's side or "draw", ruined the side of the castle that fell or "none",
// winner which computer player won: ai1 takes the human side's points, ai2 the computer's),
// and at the end a table of how each pairing of unit types ended. It only listens.
class SelfPlayReport {
  public:
    SelfPlayReport(TestSessionManager& session, ITimeManager& clock, std::ostream& out);
    ~SelfPlayReport();
    SelfPlayReport(const SelfPlayReport&) = delete;
    SelfPlayReport& operator=(const SelfPlayReport&) = delete;

    int EndedSessions() const { return _ended; }
    // Rows by the unit types of ai1 and ai2, in the order of the bonuses, then the totals.
    void WriteSummary(std::ostream& out) const;

  private:
    struct Tally {
        int sessions = 0;
        int firstWon = 0;
        int secondWon = 0;
        int draws = 0;
    };

    void handleEnd(engine::Object* sender, IPlayer* winner);

    engine::WeakRef<TestSessionManager> _session;
    ITimeManager& _clock;
    std::ostream& _out;
    int _ended = 0;
    std::map<std::pair<BonusTypes, BonusTypes>, Tally> _pairings;
};

}  // namespace Project_Valdrum::Tests
