#pragma once

#include "engine/core/StateHash.h"

namespace engine {
class Runtime;
}

namespace Project_Valdrum {

class SessionWatch;

// The state of the battle as one 64-bit hash, in parts that say where two runs went apart:
//   "clock"    frames run, the time scale, the session's state and its clock, the location
//              played and the sessions ended;
//   "random"   the seed of the game's random numbers and how many were drawn;
//   "players"  each player's side, unit type, units and their cap;
//   "point X"  for each point of the location in its order: owner, level, garrison, its cap
//              and unit type, an upgrade under way, a castle's health;
//   "groups"   each marching group in scene order: owner, unit type, and its units' positions
//              and health.
// It reads what the state dump reads and changes nothing, so a recording can ask for it once a
// second; a dump carries it as "hash".
class BattleStateHasher {
  public:
    static engine::StateHash Of(engine::Runtime& runtime, const SessionWatch& watch);
};

}  // namespace Project_Valdrum
