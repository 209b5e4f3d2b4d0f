/*
 * Takes one JSON snapshot of a battle from the session that the SessionWatch knows, the objects of
 * its scene, its screens and its overlay. Capture drives it: small helpers turn one object each
 * into JSON and mostly give null where that object is absent, so the top-level keys stay the same
 * with or without a session. Managers are looked up with Existing, so that a dump finds them and
 * does not create them. The button list lays the interface out before it reads positions, and the
 * closing hash comes from BattleStateHasher over the same runtime and watch.
 */
#include "game/automation/BattleStateDump.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/StateHash.h"
#include "engine/di/Container.h"
#include "engine/platform/Settings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiWorld.h"
#include "engine/ui/Widget.h"
#include "game/automation/BattleStateHasher.h"
#include "game/automation/ObjectPath.h"
#include "game/automation/SessionWatch.h"
#include "game/battlefield/AbstractControlPoint.h"
#include "game/battlefield/Castle.h"
#include "game/battlefield/ControlPoint.h"
#include "game/battlefield/ControlPointGarrison.h"
#include "game/battlefield/Village.h"
#include "game/contracts/AbstractLocation.h"
#include "game/contracts/IControlsManager.h"
#include "game/contracts/IMusicManager.h"
#include "game/contracts/IPlayer.h"
#include "game/contracts/IUnitType.h"
#include "game/defence/Tower.h"
#include "game/movement/UnitsGroup.h"
#include "game/pools/PoolSupport.h"
#include "game/presentation/BaseProjector.h"
#include "game/presentation/BattleProjector.h"
#include "game/presentation/ControlPointUpgradeButton.h"
#include "game/presentation/ControlPointUpgradeProgressbar.h"
#include "game/presentation/HUDCastleHealth.h"
#include "game/presentation/HUDControlPoint.h"
#include "game/presentation/HUDManager.h"
#include "game/presentation/HUDText.h"
#include "game/presentation/HUDUnitsGroup.h"
#include "game/presentation/SelectProjector.h"
#include "game/screens/MenuForm.h"
#include "game/screens/MusicManager.h"
#include "game/screens/ResultForm.h"
#include "game/screens/TimerLabel.h"
#include "game/screens/UISessionController.h"
#include "game/screens/UnitSelectionForm.h"
#include "game/session/BaseSessionManager.h"
#include "game/session/BaseTimeManager.h"

namespace Project_Valdrum {

namespace {

using nlohmann::json;

// A float as its shortest text reads: 3.6, not 3.5999999046325684.
json Number(float value) {
    // For a float, to_chars picks the fewest digits that still read back as the same float.
    // Reading that text as a double gives the double nearest to it, which the JSON writer prints
    // just as short; converting the float directly would carry its binary error into the dump. The
    // shortest form of a float fits well within 32 characters, so the error code is not looked at.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    // to_chars writes no terminating zero, so the text is cut at `end` before strtod reads it.
    return std::strtod(std::string(text, end).c_str(), nullptr);
}

// A missing unit becomes JSON null. Both arms are wrapped in json because the two sides of ?: need
// a common type; the same pattern runs through the helpers below.
json Bonus(const IUnitType* unit) {
    return unit ? json(ToString(unit->BonusType())) : json(nullptr);
}

// Gives null for no player, which is how a point or group without an owner shows up in the dump.
json Side(const IPlayer* player) {
    return player ? json(ToString(player->Type())) : json(nullptr);
}

// Tells the kind by the dynamic type, and the first cast that succeeds decides. A point that is
// none of the three yields JSON null, so a new kind of point shows as null until it gets a branch
// here.
json Kind(const AbstractControlPoint& point) {
    if (dynamic_cast<const Castle*>(&point)) {
        return "Castle";
    }
    if (dynamic_cast<const Village*>(&point)) {
        return "Village";
    }
    if (dynamic_cast<const Tower*>(&point)) {
        return "Tower";
    }
    return nullptr;
}

// Copes with points that lack a part: without a garrison the count, cap and unit are null, and
// health is filled for castles alone.
json Point(const AbstractControlPoint& point) {
    const ControlPointGarrison* garrison = point.Garrison();
    const auto* castle = dynamic_cast<const Castle*>(&point);
    const glm::vec3 position = point.transform().Position();
    // Starts as an explicit array because a default json is null: a point without neighbours must
    // read [], not null.
    json neighbours = json::array();
    // A link without a control point is written as null rather than skipped, so the entries keep
    // the order and number of the point's own neighbour list.
    for (const Neighbour& neighbour : point.Neighbours()) {
        neighbours.push_back(neighbour.ControlPoint
                                 ? json(neighbour.ControlPoint->gameObject().Name())
                                 : json(nullptr));
    }
    // The library reads a braced list as an object when every element is a pair that starts with a
    // string, and as an array otherwise; hence the outer list is an object and the position a
    // plain [x, z]. Height is left out. The casts to int drop fractions of the cap and the health,
    // so 12.9 would read 12, matching what the hasher does with them.
    return {
        {"name", point.gameObject().Name()},
        {"kind", Kind(point)},
        {"owner", Side(point.Owner())},
        {"level", point.Level()},
        {"garrison", garrison ? json(garrison->UnitsCount()) : json(nullptr)},
        {"maxCount", garrison ? json(static_cast<int>(garrison->MaxCount())) : json(nullptr)},
        {"unit", Bonus(garrison ? garrison->Unit() : nullptr)},
        {"upgrading", point.UpgradeInProgress()},
        {"health",
         castle ? json(static_cast<int>(castle->CurrentHealth().Value())) : json(nullptr)},
        {"position", {Number(position.x), Number(position.z)}},
        {"neighbours", neighbours},
    };
}

// Without a session the whole entry is null, so a reader must test for that before it looks at the
// keys inside.
json Session(const SessionWatch& watch) {
    const BaseSessionManager* session = watch.Session();
    if (!session) {
        return nullptr;
    }
    const SessionWatch::State state = watch.CurrentState();
    // ToString may give a null pointer for a state, and that becomes JSON null instead of a string
    // built from null.
    const char* stateName = ToString(state);
    // A cleared session counts as ended only if some session has ended before. For example,
    // Cleared with EndedSessions() at 0 gives false, and with 1 gives true.
    const bool ended = state == SessionWatch::State::Ended ||
                       (state == SessionWatch::State::Cleared && watch.EndedSessions() > 0);
    const AbstractLocation* location = session->CurrentLocation();
    const BaseTimeManager* clock = watch.Clock();
    // The winner is read only once `ended` holds and the watch has one, since `&&` binds tighter
    // than `?:`. An ended battle can therefore still show a null winner. Without a clock the
    // seconds are null, not 0, which would look like a battle just begun.
    return {
        {"state", stateName ? json(stateName) : json(nullptr)},
        {"location", location ? json(location->Name()) : json(nullptr)},
        {"locationIndex", session->CurrentLocationIndex()},
        {"seconds", clock ? Number(clock->SecondsFromStart()) : json(nullptr)},
        {"ended", ended},
        {"winner", ended && watch.Winner() ? json(ToString(*watch.Winner())) : json(nullptr)},
        {"endedSessions", watch.EndedSessions()},
    };
}

// The point the human has selected by a tap; asked only of controls that exist already.
json Selected(const SessionWatch& watch) {
    const BaseSessionManager* session = watch.Session();
    const IControlsManager* controls =
        session ? session->scene()->GetContainer()->Existing<IControlsManager>() : nullptr;
    // dynamic_cast of a null pointer gives null, so the one test on the last line covers no
    // session, no controls, nothing selected and a selection that is not an AbstractControlPoint.
    const auto* point = dynamic_cast<const AbstractControlPoint*>(
        controls ? controls->SelectedControlPoint() : nullptr);
    return point ? json(point->gameObject().Name()) : json(nullptr);
}

// The name belongs to the game object, which is reached here through AbstractControlPoint and not
// through the interface, hence the cast. Null goes in and comes out as null.
json PointName(const IControlPoint* point) {
    const auto* named = dynamic_cast<const AbstractControlPoint*>(point);
    return named ? json(named->gameObject().Name()) : json(nullptr);
}

// To the ten-thousandth: a village's selection marker at 0.66 + 0.1 reads 0.76, as authored,
// not the 0.76000005 of the float sum.
json MarkerScale(const Projectors::BaseProjector& marker) {
    // Worked through: 0.76000005 times 10000 is about 7600.0005, rounds to 7600, and divided by
    // 10000 gives the float nearest 0.76, which Number writes as 0.76. Only the x scale is read,
    // so a marker scaled unevenly would show just that side.
    return Number(std::round(marker.transform().LocalScale().x * 10000.0f) / 10000.0f);
}

// The ground markers that are out, in scene order.
json GroundMarkers(const engine::Scene& scene) {
    // An explicit array, so that a scene with no markers gives [] and not null.
    json markers = json::array();
    std::string name;
    for (Projectors::BattleProjector* marker :
         scene.FindObjectsOfType<Projectors::BattleProjector>()) {
        const ColorRGBA color = marker->mSprite()->GetColor();
        markers.push_back({
            {"template", PoolSupport::TemplateName(marker->gameObject().Name(), name)},
            {"point", PointName(marker->ControlPoint())},
            {"scale", MarkerScale(*marker)},
            {"color", {Number(color.r), Number(color.g), Number(color.b), Number(color.a)}},
            {"human", marker->HumanColored()},
        });
    }
    return markers;
}

// The selection marker while it is shown.
json SelectionMarker(const engine::Scene& scene) {
    // The body returns on its first turn, so the first marker found is the one written; the loop
    // serves as a test for an empty result, which falls through to null.
    for (Projectors::SelectProjector* marker :
         scene.FindObjectsOfType<Projectors::SelectProjector>()) {
        return {{"point", PointName(marker->ControlPoint())}, {"scale", MarkerScale(*marker)}};
    }
    return nullptr;
}

// What the screens show. The music switch is asked of the music manager where there is one,
// else read as it would read it; nothing is made by asking.
json Screens(engine::Runtime& runtime, const SessionWatch& watch) {
    // Each pointer hangs on the one before it. With no session the scene, the forms, the container
    // and the managers all become null, and the entry still gets written with its flags false and
    // its texts null.
    const BaseSessionManager* session = watch.Session();
    const engine::Scene* scene = session ? session->scene() : nullptr;
    const UISessionController* screens =
        scene ? scene->FindObjectOfType<UISessionController>(true) : nullptr;
    const UnitSelectionForm* selection = screens ? screens->UnitSelection() : nullptr;
    const ResultForm* result = screens ? screens->Result() : nullptr;
    const engine::GameObject* battleUI = screens ? screens->BattleUI() : nullptr;
    const UI::MenuForm* menu = scene ? scene->FindObjectOfType<UI::MenuForm>(true) : nullptr;
    const TimerLabel* timer = scene ? scene->FindObjectOfType<TimerLabel>(true) : nullptr;
    const engine::Label* timerText =
        timer ? timer->gameObject().GetComponent<engine::Label>() : nullptr;
    engine::Container* container = scene ? scene->GetContainer() : nullptr;
    const IMusicManager* music = container ? container->Existing<IMusicManager>() : nullptr;
    const IControlsManager* controls =
        container ? container->Existing<IControlsManager>() : nullptr;
    // Paused means a time scale of exactly zero; slow motion does not count. Without a music
    // manager the stored setting decides, and as its default is 1, a machine with nothing stored
    // reads as music on. A closed result screen gives null even if it still holds the key of an
    // earlier result.
    return {
        {"unitSelection", selection && selection->IsOpen()},
        {"battleUI", battleUI && battleUI->ActiveInHierarchy()},
        {"result", result && result->IsOpen() ? json(result->ShownKey()) : json(nullptr)},
        {"menu", menu && menu->IsOpen()},
        {"paused", runtime.GetTime().TimeScale() == 0.0f},
        {"timer", timerText ? json(timerText->Text()) : json(nullptr)},
        {"music",
         music ? music->MusicIsOn()
               : runtime.Service<engine::Settings>().GetInt(MusicManager::MUSIC_KEY, 1) == 1},
        {"percent", controls ? Number(controls->UnitPercent()) : json(nullptr)},
        {"lang", runtime.Service<engine::Localization>().Language()},
    };
}

// --- The overlay -------------------------------------------------------------------------------

// The overlay of the running battle, asked only of a manager that exists already.
const HUDManager* Overlay(const SessionWatch& watch) {
    // The lists of live overlay elements are read from the concrete HUDManager, so the interface
    // found in the container is cast to it. Any other implementation is treated as no overlay, and
    // the lists then come out empty.
    const BaseSessionManager* session = watch.Session();
    engine::Container* container = session ? session->scene()->GetContainer() : nullptr;
    return dynamic_cast<const HUDManager*>(container ? container->Existing<IHUDManager>()
                                                     : nullptr);
}

// Writes what the player can see: an icon, an upgrade bar or a button counts by whether it is
// active in the hierarchy, so a hidden parent hides it here too.
json Plate(const HUDControlPoint& plate) {
    const engine::Sprite* icon = plate.UnitIcon();
    const bool iconShown = icon && icon->gameObject().ActiveInHierarchy();
    // A plate in use has all its parts.
    const ControlPointUpgradeButton& upgrade = *plate.GetUpgradeButton();
    const auto* button = upgrade.gameObject().GetComponentInChildren<engine::Button>(true);
    // A button with no point yet has not been offered, so its cost and colour would mean nothing;
    // both are written as null until then.
    const bool known = upgrade.Point() != nullptr;
    const ControlPointUpgradeProgressbar& bar = *plate.GetUpgradeProgressbar();
    // The button's path is given even while the button is hidden, so a script can learn it early.
    // The bar's value is written only while the bar is active, which keeps a leftover fill from
    // reading as an upgrade under way.
    return {
        {"point", PointName(plate.Point())},
        {"text", plate.CountLabel()->Text()},
        {"fill", Number(plate.FillBar()->Value())},
        {"icon", iconShown ? json(icon->SpriteName()) : json(nullptr)},
        {"button", upgrade.gameObject().ActiveInHierarchy()},
        {"buttonPath", button ? json(ObjectPath::Of(button->gameObject())) : json(nullptr)},
        {"cost", known ? json(upgrade.UpgradeCost()) : json(nullptr)},
        {"buttonColor",
         known ? json(upgrade.ShowsActiveColor() ? "active" : "disabled") : json(nullptr)},
        {"progress", bar.gameObject().ActiveInHierarchy() ? Number(bar.Value()) : json(nullptr)},
    };
}

// The elements of an overlay list that are still up, each as `show` writes it.
template <class T, class Show>
json Shown(const std::vector<engine::WeakRef<T>>* list, Show show) {
    // Gives an empty array both for no overlay and for an overlay with nothing up; the two look
    // the same in the dump.
    json shown = json::array();
    if (!list) {
        return shown;
    }
    for (const engine::WeakRef<T>& entry : *list) {
        // A weak reference whose element is gone gives null and is skipped. The array can thus be
        // shorter than the list, and an index in it is not an index in the list.
        if (const T* element = entry.Get()) {
            shown.push_back(show(*element));
        }
    }
    return shown;
}

// The bar hands out its castle as a type without a name here, so it is cast to the class that has
// a game object; if that fails the point is null and the value is still written.
json CastleBar(const HUDCastleHealth& bar) {
    const auto* castle = dynamic_cast<const AbstractControlPoint*>(bar.GetCastle());
    return {{"point", castle ? json(castle->gameObject().Name()) : json(nullptr)},
            {"value", Number(bar.Bar()->Value())}};
}

json Text(const HUDText& text) {
    const ColorRGBA& c = text.GetLabel()->GetColor();
    return {{"text", text.GetLabel()->Text()},
            {"color", {Number(c.r), Number(c.g), Number(c.b), Number(c.a)}}};
}

// Every button of the interface that is up, with the screen point a finger would press.
json Buttons(engine::Runtime& runtime) {
    // The centres below come from the layout, so it runs first; otherwise a button moved since the
    // last layout would be reported at its old place. The click step does the same, so both arrive
    // at the same coordinates.
    engine::UiWorld& ui = runtime.Service<engine::UiWorld>();
    ui.Layout();
    json buttons = json::array();
    for (const engine::Button* button : ui.Buttons()) {
        const glm::vec2 at = button->GetWidget()->ScreenCenter();
        buttons.push_back({{"path", ObjectPath::Of(button->gameObject())},
                           {"screen", {Number(at.x), Number(at.y)}}});
    }
    return buttons;
}

}  // namespace

// The lists start empty and stay so without a session: "players", "points", "groups" and
// "projectors" then read [], while "selectMarker" and "session" read null.
json BattleStateDump::Capture(engine::Runtime& runtime, const SessionWatch& watch) {
    json players = json::array();
    json points = json::array();
    json groups = json::array();
    json projectors = json::array();
    json selectMarker = nullptr;
    if (const BaseSessionManager* session = watch.Session()) {
        projectors = GroundMarkers(*session->scene());
        selectMarker = SelectionMarker(*session->scene());
        for (const IPlayer* player : session->Players()) {
            players.push_back({{"type", ToString(player->Type())},
                               {"unit", Bonus(player->UnitType())},
                               {"unitsCount", player->UnitsCount()},
                               {"unitsMaxCount", player->UnitsMaxCount()}});
        }
        for (const UnitsGroup* group : session->scene()->FindObjectsOfType<UnitsGroup>()) {
            groups.push_back({{"owner", Side(group->Owner())},
                              {"unit", Bonus(group->Unit())},
                              {"units", group->UnitsCount()}});
        }
        // Points come from the location and not from a search of the scene, which gives them a
        // fixed order. An empty slot is written as null to keep the places of the others.
        if (const AbstractLocation* location = session->CurrentLocation()) {
            for (const AbstractControlPoint* point : location->ControlPoints()) {
                points.push_back(point ? Point(*point) : json(nullptr));
            }
        }
    }
    const HUDManager* hud = Overlay(watch);
    // The icon count maps every live element to 1 and takes the array's size, so three references
    // with one dead give 2. List-initialisation runs from left to right, so the plates are read
    // before Buttons lays the interface out and the hash is taken last.
    return {
        {"frame", runtime.GetTime().FrameCount()},
        {"timeScale", Number(runtime.GetTime().TimeScale())},
        {"session", Session(watch)},
        {"players", players},
        {"points", points},
        {"groups", groups},
        {"selected", Selected(watch)},
        {"projectors", projectors},
        {"selectMarker", selectMarker},
        {"screens", Screens(runtime, watch)},
        {"plates", Shown(hud ? &hud->ActiveControlPointPlates() : nullptr, Plate)},
        {"buttons", Buttons(runtime)},
        {"castleHealth", Shown(hud ? &hud->ActiveCastleHealth() : nullptr, CastleBar)},
        {"texts", Shown(hud ? &hud->ActiveTexts() : nullptr, Text)},
        {"groupIcons",
         Shown(hud ? &hud->ActiveUnitsIcons() : nullptr, [](const HUDUnitsGroup&) { return 1; })
             .size()},
        {"hash", engine::StateHash::Hex(BattleStateHasher::Of(runtime, watch).Value())},
    };
}

}  // namespace Project_Valdrum
