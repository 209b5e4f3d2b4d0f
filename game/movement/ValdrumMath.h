#pragma once

#include <optional>
#include <vector>

#include "game/contracts/GameTypes.h"

namespace Project_Valdrum {

// Route search over the road network.
class ValdrumMath {
  public:
    ValdrumMath() = delete;

    // The cheapest chain of control points from `from` to `to`, both included, passing only
    // through points of from's owner (the destination may belong to anyone); none when `to`
    // cannot be reached. The search walks the roads depth first and relaxes as it goes, and
    // the way back takes, at each point, the neighbour with the smallest distance, the first
    // listed on a tie: both orders decide which of two equal routes is taken.
    static std::optional<std::vector<AbstractControlPoint*>> DijkstraPath(
        AbstractControlPoint* from, AbstractControlPoint* to);
};

}  // namespace Project_Valdrum
