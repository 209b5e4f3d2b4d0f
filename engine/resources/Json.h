#pragma once

#include <nlohmann/json.hpp>

namespace engine {

// Asset files keep their keys in the order they were written, so errors point at the first
// bad key of a file and written files read like the classes they fill.
using Json = nlohmann::ordered_json;

}  // namespace engine
