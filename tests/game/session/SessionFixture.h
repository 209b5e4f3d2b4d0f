#pragma once

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/Game.h"
#include "game/contracts/IControlPointView.h"
#include "game/session/BaseSessionManager.h"

namespace ValdrumTests {

// A point's view that only counts what it was told: the real one draws.
class TestView : public engine::Component, public Project_Valdrum::IControlPointView {
  public:
    void SetOwner(Project_Valdrum::IPlayer* newOwner) override {
        (void)newOwner;
        ++ownerChanges;
    }
    int ownerChanges = 0;
};

// One point of a test location.
struct PointSpec {
    std::string id;
    std::string kind;   // Castle, Village
    std::string owner;  // Human, AI, Neutral
    int garrison = 0;
    std::string produces = "NONE";
};

// A resource folder of the game's own kinds made for one test: a units table, colours, unit
// looks, location templates and a battle scene whose installers are the game's, with or
// without the start-up object. The game's Setup registers the types and the build list.
class SessionFixture {
  public:
    SessionFixture() {
        static int counter = 0;
        root = std::filesystem::temp_directory_path() /
               ("valdrum_session_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(root);
        Project_Valdrum::Game::Setup(runtime, root);
        runtime.GetScenes().SetBuildList(Project_Valdrum::Game::BuildList());
        runtime.Service<engine::ComponentRegistry>().RegisterComponent<TestView>("TestView");
        Write("DataBases/Units", R"({"type": "UnitsDataBase", "fields": {"Units": [
            {"bonusType": "PEASANT", "_initialCount": 10, "_incomeCount": 1, "_incomeTime": 10},
            {"bonusType": "ROAD", "_initialCount": 40, "_incomeCount": 5, "_incomeTime": 10},
            {"bonusType": "ATTACK", "_initialCount": 30, "_incomeCount": 4, "_incomeTime": 8},
            {"bonusType": "DEFENCE", "_initialCount": 50, "_incomeCount": 6, "_incomeTime": 12}
        ]}})");
        Write("DataBases/ColorScheme", R"({"type": "ColorScheme", "fields": {
            "neutralColor": [0.5, 0.5, 0.5, 1], "humanColor": [0, 0, 1, 1],
            "AiColors": [[1, 0, 0, 1], [1, 1, 0, 1]], "humanPositiveColor": [0, 1, 0, 1]}})");
        Write("DataBases/UnitsViewsDatabase", R"({"type": "UnitsViewsDatabase", "fields": {
            "units": [{"_bonus": "ROAD", "_name": "road_unit", "_template": )" +
                                                  std::string(MARCHER) + R"(},
                      {"_bonus": "ATTACK", "_name": "attack_unit", "_template": )" +
                                                  MARCHER + R"(},
                      {"_bonus": "DEFENCE", "_name": "defence_unit", "_template": )" +
                                                  MARCHER + "}]}}");
        Write("Prefabs/Units/Marcher", R"({"name": "Marcher",
            "components": [{"type": "UnitInGroup"}, {"type": "RenderersWrapper"}]})");
        // The overlay as the game ships it: its templates, sprites and font.
        const std::filesystem::path shipped(VALDRUM_RESOURCES_DIR);
        std::filesystem::create_directories(root / "Prefabs");
        for (const char* folder : {"Prefabs/HUD", "Sprites", "Fonts"}) {
            std::filesystem::create_directory_symlink(shipped / folder, root / folder);
        }
    }

    // The look of every marching unit of the test's unit views: the battle scene's unit pool
    // needs one for each.
    static constexpr const char* MARCHER = R"({"asset": "Prefabs/Units/Marcher"})";

    ~SessionFixture() { std::filesystem::remove_all(root); }

    void Write(const std::string& path, const std::string& text) const {
        const auto file = root / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // A location template under Prefabs/Locations: the first point is the player base, the
    // second the AI base, the rest the other points, in the given order.
    void Location(const std::string& file, const std::string& name,
                  const std::vector<PointSpec>& points) const {
        std::string objects;
        std::string bases[2] = {"null", "null"};
        std::string others;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const PointSpec& p = points[i];
            const std::string path = R"({"path": "Points/)" + p.id + R"("})";
            if (i < 2) {
                bases[i] = path;
            } else {
                others += (others.empty() ? "" : ", ") + path;
            }
            std::string fields = R"("_initialOwner": ")" + p.owner +
                                 R"(", "_initialUnitsCount": )" + std::to_string(p.garrison);
            if (p.kind == "Village") {
                fields += R"(, "_unitProduces": ")" + p.produces + R"(")";
            }
            objects += (objects.empty() ? "" : ", ") + std::string(R"({"name": ")") + p.id +
                       R"(", "components": [{"type": ")" + p.kind + R"(", "fields": {)" + fields +
                       R"(}}, {"type": "TestView"}]})";
        }
        Write("Prefabs/Locations/" + file,
              R"({"name": ")" + file +
                  R"(", "components": [{"type": "Location", "fields": {"_name": ")" + name +
                  R"(", "_playerBase": )" + bases[0] + R"(, "_aiBase": )" + bases[1] +
                  R"(, "_controlPoints": [)" + others +
                  R"(]}}], "children": [{"name": "Points", "children": [)" + objects + "]}]}");
    }

    // A location with both castles and a neutral village.
    void PlainLocation(const std::string& file, const std::string& name) const {
        Location(file, name,
                 {{"Home", "Castle", "Human"},
                  {"Enemy", "Castle", "AI"},
                  {"Mill", "Village", "Neutral", 7, "ATTACK"}});
    }

    // The screens around a battle, as the shipped scenes wire them, without their looks: the
    // unit selection with three views, the battle UI with the countdown and the menu button,
    // the result and the menu. (The percentage buttons would ask for the touch controls, which
    // need the pools of units these scenes leave out.)
    static std::string ScreensTree() {
        const auto button = [](const std::string& name, const std::string& target,
                               const std::string& method, const std::string& more = "") {
            return R"({"name": ")" + name + R"(", "components": [{"type": "Widget"},
                {"type": "Button", "fields": {"onClick": [{"target": {"path": ")" +
                   target + R"("}, "method": ")" + method + R"("}]}})" + more + "]}";
        };
        const auto view = [&](const std::string& name) {
            const std::string path = "UI/Selection/" + name;
            return button(name, path, "Select",
                          R"(, {"type": "UIUnitView", "fields": {"nameLabel": {"path": ")" + path +
                              R"(/Name"}, "bonusLabel": {"path": ")" + path +
                              R"(/Bonus"}}}], "children": [{"name": "Name", "components":
                [{"type": "Label"}]}, {"name": "Bonus", "components": [{"type": "Label"}]})");
        };
        return R"({"name": "Controller", "components": [{"type": "UISessionController", "fields": {
                "_battleUI": {"path": "UI/BattleUI"},
                "_unitSelectionForm": {"path": "UI/Selection"},
                "_resultForm": {"path": "UI/Result"}}}]},
            {"name": "BattleUI", "active": false, "components": [{"type": "Widget"},
                {"type": "MenuKey", "fields": {"_menu": {"path": "UI/Menu"}}}], "children": [
                {"name": "Timer", "components": [{"type": "Label"}, {"type": "TimerLabel"}]},
                )" +
               button("MenuButton", "UI/Menu", "Open") + R"(]},
            {"name": "Selection", "active": false, "components": [{"type": "Widget"},
                {"type": "UnitSelectionForm", "fields": {"unitViews": [
                    {"path": "UI/Selection/V0"}, {"path": "UI/Selection/V1"},
                    {"path": "UI/Selection/V2"}]}}], "children": [)" +
               view("V0") + ", " + view("V1") + ", " + view("V2") + R"(]},
            {"name": "Result", "active": false, "components": [{"type": "Widget"},
                {"type": "ResultForm", "fields": {"_header": {"path": "UI/Result/Header"}}}],
             "children": [{"name": "Header", "components": [{"type": "Label"}]}, )" +
               button("Next", "UI/Result", "Next") + R"(]},
            {"name": "Menu", "active": false, "components": [{"type": "Widget"},
                {"type": "MenuForm", "fields": {"_menuButton": {"path": "UI/BattleUI/MenuButton"},
                    "_musicLabel": {"path": "UI/Menu/Music"}}}], "children": [
                )" +
               button("Close", "UI/Menu", "Close") + ", " +
               button("Music", "UI/Menu", "SwitchMusic", R"(, {"type": "Label"})") + ", " +
               button("Surrender", "UI/Menu", "Surrender") + "]}";
    }

    // The battle scene (normal play), with the screens when `withScreens`, or the self-play
    // scene, as the game's scenes are built.
    void Scenes(bool withStarter, bool withScreens = false) const {
        if (withScreens) {
            Write("Localization/ENG", R"({"road_unit": "Scouts", "attack_unit": "Raiders",
                "defence_unit": "Guards", "road_desc": "Swift", "attack_desc": "Strong",
                "defence_desc": "Stout", "victory": "Victory", "defeat": "Defeat",
                "draw": "Draw", "music": "Music: {0}", "on": "on", "off": "off"})");
        }
        const std::string starter =
            withStarter ? R"(, {"name": "GameStarter", "components": [{"type": "GameStarter",
                "fields": {"_installers": {"path": "Installers"}}}]})"
                        : "";
        for (const auto& [scene, managers] :
             {std::pair{"Scenes/Battle", "ManagersInstaller"},
              std::pair{"Scenes/SelfPlay", "TestManagersInstaller"}}) {
            Write(scene, std::string(R"([{"name": "Installers", "components": [{"type": ")") +
                             managers + R"("}, {"type": "DataBasesInstaller"},
                {"type": "FactoriesInstaller"},
                {"type": "SceneObjectsInstaller", "fields": {"_gameCamera": {"path": "GameCamera"},
                  "_hudCamera": {"path": "UI"}, "_meshArrow": {"path": "MeshArrow"}}},
                {"type": "PoolsInstaller", "fields": {
                  "_hudTextsPool": {"path": "UI/HUD/Texts"},
                  "_hudControlPointsPool": {"path": "UI/HUD/Plates"},
                  "_hudCastleHealthPool": {"path": "UI/HUD/Health"},
                  "_unitsPool": {"path": "Pools/UnitsPool"},
                  "_hudUnitsGroupPool": {"path": "UI/HUD/Groups"},
                  "_upgradeFXPool": {"path": "Pools/UpgradeFXPool"}}}]},
                {"name": "Pools", "children": [
                  {"name": "UnitsPool", "components": [{"type": "UnitsPool"}]},
                  {"name": "UpgradeFXPool", "components": [{"type": "UpgradeFXPool"}]}]},
                {"name": "UI", "components": [{"type": "UiCamera"}], "children": [
                  {"name": "HUD", "children": [
                    {"name": "Texts", "components": [{"type": "HUDTextPool"}]},
                    {"name": "Plates", "components": [{"type": "HUDControlPointsPool"}]},
                    {"name": "Health", "components": [{"type": "HUDCastleHealthPool"}]},
                    {"name": "Groups", "components": [{"type": "HUDUnitsGroupPool"}]}]})" +
                             (withScreens && std::string(managers) == "ManagersInstaller"
                                  ? ", " + ScreensTree()
                                  : std::string()) +
                             R"(]},
                {"name": "GameCamera", "components": [{"type": "Camera"}]},
                {"name": "MeshArrow", "active": false, "components": [{"type": "MeshFilter"},
                  {"type": "MeshRenderer"}, {"type": "MeshArrow"}]})" +
                             starter + "]");
        }
    }

    // Loads the battle scene (1) or the self-play scene (2) and returns its session manager.
    Project_Valdrum::BaseSessionManager& Load(int buildIndex = 1, bool withStarter = false,
                                              bool withScreens = false) {
        Scenes(withStarter, withScreens);
        runtime.GetScenes().LoadSceneNow(buildIndex);
        auto* session = dynamic_cast<Project_Valdrum::BaseSessionManager*>(
            Container().Resolve<Project_Valdrum::ISessionManager>());
        runtime.Frame(0.0f);  // the start hooks
        return *session;
    }

    engine::Scene& Scene() { return *runtime.GetScenes().ActiveScene(); }
    engine::Container& Container() { return *Scene().GetContainer(); }

    std::filesystem::path root;
    engine::Runtime runtime;
};

}  // namespace ValdrumTests
