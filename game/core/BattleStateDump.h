#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Runtime;
}

namespace Project_Valdrum {

class SessionWatch;

// The state of a headless run as one JSON object, for state dumps that other tools read:
//   {"frame", "timeScale",
//    "session": {"state", "location", "locationIndex", "seconds", "ended", "winner",
//                "endedSessions"},
//    "players": [{"type", "unit", "unitsCount", "unitsMaxCount"}],
//    "points": [{"name", "kind", "owner", "level", "garrison", "maxCount", "unit",
//                "upgrading", "health", "position": [x, z], "neighbours": [names]}],
//    "groups": [{"owner", "unit", "units"}],
//    "selected": the name of the point the human has selected, or null,
//    "hash": the whole battle state as sixteen hexadecimal digits (BattleStateHasher)}
// Points in the location's order, the marching groups in scene order; unit types by their bonus
// name; null where there is none. Reading it changes nothing in play: it reads properties only,
// never a garrison's health pool (whose first read would fill it).
class BattleStateDump {
  public:
    static nlohmann::json Capture(engine::Runtime& runtime, const SessionWatch& watch);
};

}  // namespace Project_Valdrum
