#include "game/composition/DataBasesInstaller.h"

#include "engine/di/Container.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Runtime.h"
#include "game/battlefield/ColorScheme.h"
#include "game/battlefield/UnitsDataBase.h"
#include "game/battlefield/UnitsViewsDatabase.h"
#include "game/session/LocationsDataBase.h"

namespace Project_Valdrum {

namespace {

// A table the game cannot play without stops the start with its file's name; the locations
// list is only there for whoever wants it.
template <class Table>
void BindTable(engine::Container& container, engine::Resources& resources, const char* path,
               bool required = true) {
    container.Bind<Table>().FromMethod([&resources, path, required] {
        return required ? &resources.Require<Table>(path) : resources.Load<Table>(path);
    });
}

}  // namespace

void DataBasesInstaller::InstallBindings(engine::Container& container) {
    engine::Resources& resources = runtime().Service<engine::Resources>();
    BindTable<UnitsViewsDatabase>(container, resources, UNITS_VIEWS_DATABASE_PATH);
    BindTable<UnitsDataBase>(container, resources, UNITS_DATABASE_PATH);
    BindTable<ColorScheme>(container, resources, COLOR_SCHEME_PATH);
    BindTable<LocationsDataBase>(container, resources, LOCATIONS_DATABASE_PATH, false);
}

}  // namespace Project_Valdrum
