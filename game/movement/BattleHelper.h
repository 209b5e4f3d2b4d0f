#pragma once

#include <utility>

namespace Project_Valdrum {

class AbstractControlPoint;
class UnitInGroup;

// The arithmetic of the two fights: a unit against a point's garrison, and two units on a road.
class BattleHelper {
  public:
    BattleHelper() = delete;

    // The attacker strikes the defender's garrison until it falls below 1 health or the
    // garrison is empty; each exchange costs it its own power and deals
    // trunc(power × siege modifier / defence modifier) to the garrison's pool.
    static void Siege(UnitInGroup* attacker, AbstractControlPoint* defender);
    // One exchange on the road: each unit loses the other's power × road modifier divided by
    // its own road modifier, both worked out before either health changes.
    static void RoadHassle(UnitInGroup* unit1, UnitInGroup* unit2);
    // The same for units whose healths the caller has just read; returns the healths they are
    // left with.
    static std::pair<int, int> RoadHassle(UnitInGroup& unit1, int health1, UnitInGroup& unit2,
                                          int health2);
};

}  // namespace Project_Valdrum
