#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "game/contracts/EnumNames.h"

namespace Project_Valdrum {

// Registers a game enumeration under its value names, so data files can write "Neutral".
// Several subsystems author fields of the same enumeration: the first one registers it.
class EnumRegistration {
  public:
    template <NamedEnum E>
    static void Register(engine::ComponentRegistry& registry) {
        if (registry.FindEnum(typeid(E))) {
            return;
        }
        std::vector<std::pair<E, std::string>> values;
        for (std::size_t i = 0; i < EnumNames<E>::values.size(); ++i) {
            values.emplace_back(static_cast<E>(i), std::string(EnumNames<E>::values[i]));
        }
        registry.RegisterEnum<E>(std::string(EnumNames<E>::type), std::move(values));
    }
};

}  // namespace Project_Valdrum
