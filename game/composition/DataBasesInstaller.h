#pragma once

#include "engine/di/Installer.h"

namespace Project_Valdrum {

// The data tables, each loaded from its resource path when first asked for and shared. A table
// whose file is missing leaves its binding without an instance.
class DataBasesInstaller : public engine::Installer {
  public:
    static constexpr const char* UNITS_VIEWS_DATABASE_PATH = "DataBases/UnitsViewsDatabase";
    static constexpr const char* UNITS_DATABASE_PATH = "DataBases/Units";
    static constexpr const char* COLOR_SCHEME_PATH = "DataBases/ColorScheme";
    static constexpr const char* LOCATIONS_DATABASE_PATH = "DataBases/Locations";

    void InstallBindings(engine::Container& container) override;
};

}  // namespace Project_Valdrum
