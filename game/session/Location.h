#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/resources/TypeBuilder.h"
#include "game/contracts/AbstractLocation.h"

namespace Project_Valdrum {

// A location as authored: its name, the two bases and the other points. Which side a point
// starts with is the point's own setting, not the list it stands in.
class Location : public AbstractLocation {
  public:
    const std::string& Name() const override { return _name; }
    AbstractControlPoint* PlayerBase() const override { return _playerBase; }
    AbstractControlPoint* AIBase() const override { return _aiBase; }
    const std::vector<AbstractControlPoint*>& NeutralControlPoints() const override {
        return _controlPoints;
    }
    // Built on the first read and kept: later reads return the same list.
    const std::vector<AbstractControlPoint*>& ControlPoints() const override;

    static void Describe(engine::TypeBuilder<Location>& b);

  private:
    // A castle for each side as the bases, then the other points, each listed once, none of
    // them a castle that starts with a side; and the neighbours of each.
    static void CheckPoints(const Location& location, engine::ReadContext& context);
    // Each neighbour of a point is another point, with a road between the two.
    static void CheckNeighbours(const AbstractControlPoint& point, engine::ReadContext& context);

    std::string _name;
    AbstractControlPoint* _playerBase = nullptr;
    AbstractControlPoint* _aiBase = nullptr;
    std::vector<AbstractControlPoint*> _controlPoints;
    mutable std::optional<std::vector<AbstractControlPoint*>> _list;
};

}  // namespace Project_Valdrum
