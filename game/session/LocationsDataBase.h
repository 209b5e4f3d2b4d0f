#pragma once

#include <vector>

#include "engine/resources/TypeBuilder.h"
#include "game/contracts/AbstractLocation.h"

namespace Project_Valdrum {

// The authored list of location templates. Bound at start-up for whoever wants it; the
// session manager takes its templates from the folder instead.
class LocationsDataBase {
  public:
    std::vector<AbstractLocation*> Locations;

    static void Describe(engine::TypeBuilder<LocationsDataBase>& b) {
        b.Field("Locations", &LocationsDataBase::Locations);
    }
};

}  // namespace Project_Valdrum
