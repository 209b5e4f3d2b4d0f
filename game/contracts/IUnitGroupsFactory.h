#pragma once

#include <memory>

namespace Project_Valdrum {

class IPath;
class IPlayer;
class IUnitType;
class IUnitsGroup;

// Sends marching groups out.
class IUnitGroupsFactory {
  public:
    virtual ~IUnitGroupsFactory() = default;

    // A group of count units of unit, owned by owner, leaving path->From() along the path,
    // which the group keeps. The group lives on its own scene object and is not the caller's.
    virtual IUnitsGroup* Create(IPlayer* owner, IUnitType* unit, std::unique_ptr<IPath> path,
                                int count) = 0;
};

}  // namespace Project_Valdrum
