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
//    "projectors": [{"template", "point", "scale", "color": [r, g, b, a], "human"}],
//    "selectMarker": {"point", "scale"} while the selection marker is shown, else null,
//    "screens": {"unitSelection", "battleUI", "result": "victory", "defeat", "draw" or null,
//                "menu", "paused", "timer": the countdown's text or null, "music",
//                "percent": the share a swipe sends or null, "lang": "RU" or "ENG"},
//    "plates": [{"point", "text", "fill", "icon", "button", "buttonPath", "cost",
//                "buttonColor", "progress"}],
//    "buttons": [{"path", "screen": [x, y]}],
//    "castleHealth": [{"point", "value"}],
//    "texts": [{"text", "color": [r, g, b, a]}],
//    "groupIcons": n,
//    "hash": the whole battle state as sixteen hexadecimal digits (BattleStateHasher)}
// Points in the location's order, the marching groups and the ground markers on the ground in
// scene order ("human": whether the marker took the human colour); unit types by their bonus
// name; null where there is none. The overlay: a plate per point in the location's order, with
// its count text and fill (0..1), the sprite of the unit icon it shows (null when hidden),
// whether the upgrade button shows, the object path that the script step "click" takes to press
// it, the cost it offers and whether that shows in its "active" or "disabled" colour (null
// before the button was first offered), and the upgrade bar's fill while it shows (else null);
// every button of the interface that is up, where a finger would press it in screen pixels;
// the castles' health bars (0..1), the floating texts with their colours and the number of
// marching groups that carry an icon. Reading it changes nothing in play: it reads properties only,
// never a garrison's health pool (whose first read would fill it).
class BattleStateDump {
  public:
    static nlohmann::json Capture(engine::Runtime& runtime, const SessionWatch& watch);
};

}  // namespace Project_Valdrum
