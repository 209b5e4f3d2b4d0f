/*
 * Listens for the end of each session, writes a line about it at once and adds the result to a
 * tally keyed by the unit types of the first two players. WriteSummary prints those tallies as a
 * table and changes nothing, so it can be called at any time. The session manager is held weakly
 * and may be destroyed before the report, but the clock and the output stream are plain references
 * and must outlive it.
 */
#include "game/automation/SelfPlayReport.h"

#include <cstdio>

#include "game/contracts/AbstractLocation.h"
#include "game/contracts/IPlayer.h"
#include "game/contracts/ITimeManager.h"
#include "game/contracts/IUnitType.h"
#include "game/session/TestSessionManager.h"
#include "game/values/TextForm.h"

namespace Project_Valdrum::Tests {

namespace {

// NONE stands both for a missing player and for a player without a unit type, so such a session
// still gets a row in the table.
BonusTypes BonusOf(const IPlayer* player) {
    const IUnitType* unit = player ? player->UnitType() : nullptr;
    return unit ? unit->BonusType() : BonusTypes::NONE;
}

void Row(std::ostream& out, const std::string& name, int sessions, int first, int second,
         int draws) {
    char line[96];
    // A usual row takes 20 + 4 * 9 + 1 = 57 characters; snprintf cuts anything beyond 95 rather
    // than overrun the buffer.
    std::snprintf(line, sizeof line, "%-20s %8d %8d %8d %8d\n", name.c_str(), sessions, first,
                  second, draws);
    out << line;
}

}  // namespace

SelfPlayReport::SelfPlayReport(TestSessionManager& session, ITimeManager& clock, std::ostream& out)
    : _session(&session), _clock(clock), _out(out) {
    session.OnSessionEnd().Add(this, &SelfPlayReport::handleEnd);
}

SelfPlayReport::~SelfPlayReport() {
    if (TestSessionManager* session = _session.Get()) {
        session->OnSessionEnd().Remove(this, &SelfPlayReport::handleEnd);
    }
}

void SelfPlayReport::handleEnd(engine::Object* sender, IPlayer* winner) {
    (void)sender;
    const TestSessionManager* session = _session.Get();
    if (!session) {
        return;
    }
    const std::vector<IPlayer*>& players = session->Players();
    // The order of the players decides who is who: the first is ai1, the second ai2, and a missing
    // one is null.
    IPlayer* first = players.size() > 0 ? players[0] : nullptr;
    IPlayer* second = players.size() > 1 ? players[1] : nullptr;
    const AbstractLocation* location = session->CurrentLocation();
    const IPlayer* ruined = session->RuinedCastleOwner();
    const BonusTypes firstUnit = BonusOf(first);
    const BonusTypes secondUnit = BonusOf(second);
    // The null winner is tested first, since a missing player is null too and a draw would
    // otherwise match it.
    const char* which = !winner ? "none" : winner == first ? "ai1" : winner == second ? "ai2" : "?";

    ++_ended;
    // The first session of a pairing creates its tally with zeros. The key is ordered, so ROAD
    // against DEFENCE and DEFENCE against ROAD are separate rows.
    Tally& tally = _pairings[{firstUnit, secondUnit}];
    ++tally.sessions;
    if (!winner) {
        ++tally.draws;
    } else if (winner == first) {
        ++tally.firstWon;
    } else {
        ++tally.secondWon;
    }

    // std::endl flushes, so a reader of the stream gets the line when the session ends and not
    // when a buffer fills.
    _out << "session=" << _ended << " location=" << (location ? location->Name() : "none")
         << " index=" << session->CurrentLocationIndex()
         << " result=" << (winner ? ToString(winner->Type()) : "draw")
         << " ruined=" << (ruined ? ToString(ruined->Type()) : "none")
         << " seconds=" << Quillet::Security::TextForm::Of(_clock.SecondsFromStart())
         << " ai1=" << ToString(firstUnit) << " ai2=" << ToString(secondUnit) << " winner=" << which
         << std::endl;
}

void SelfPlayReport::WriteSummary(std::ostream& out) const {
    char header[96];
    // The widths match those in Row, which keeps the headings above their columns.
    std::snprintf(header, sizeof header, "%-20s %8s %8s %8s %8s\n", "ai1 vs ai2", "sessions",
                  "ai1 won", "ai2 won", "draw");
    out << header;
    // Summed from the rows themselves; with no session ended yet, the table is the header and a
    // total row of zeros.
    Tally all;
    for (const auto& [pairing, tally] : _pairings) {
        Row(out,
            std::string(ToString(pairing.first)) + " vs " + std::string(ToString(pairing.second)),
            tally.sessions, tally.firstWon, tally.secondWon, tally.draws);
        all.sessions += tally.sessions;
        all.firstWon += tally.firstWon;
        all.secondWon += tally.secondWon;
        all.draws += tally.draws;
    }
    Row(out, "all", all.sessions, all.firstWon, all.secondWon, all.draws);
}

}  // namespace Project_Valdrum::Tests
