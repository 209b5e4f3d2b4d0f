/*
 * Checks how a scene is wired: installers bind, non-lazy bindings are made, the scene's components
 * are injected, and after that the creation hooks run. The components write each step to a shared
 * log, so most of the proof is the order of its entries. One fixture builds the scene in code with
 * the hooks held back; the other writes a scene file and lets the scene manager load it, with the
 * populator called as part of the load.
 */
#include "engine/di/ScenePopulator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/ArgumentNullException.h"
#include "engine/core/InvalidOperationException.h"
#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Runtime.h"

namespace {

std::vector<std::string> g_log;

struct IManager {
    virtual ~IManager() = default;
};
struct IOverlay {
    virtual ~IOverlay() = default;
};

// Logs its life, so a test can read the order of start-up.
class Logged : public engine::Component {
  public:
    std::string tag;
    void Awake() override { g_log.push_back(tag + ":Awake"); }
    void OnEnable() override { g_log.push_back(tag + ":OnEnable"); }
    void Start() override { g_log.push_back(tag + ":Start"); }
};

class Manager : public Logged, public IManager {
  public:
    Manager() { tag = "Manager"; }
    void Inject(engine::Container&) override { g_log.push_back("Manager:Inject"); }
};

class Overlay : public Logged, public IOverlay {
  public:
    Overlay() { tag = "Overlay"; }
    void Inject(engine::Container&) override { g_log.push_back("Overlay:Inject"); }
};

class Camera : public Logged {
  public:
    Camera() { tag = "Camera"; }
    void Inject(engine::Container&) override {
        ++injections;
        g_log.push_back("Camera:Inject");
    }
    // A count rather than a flag, so that a camera reached twice, through the scene and through
    // its binding, would show as 2.
    int injections = 0;
};

// A scene component that needs the on-demand manager and the camera under its id.
class Starter : public Logged {
  public:
    Starter() { tag = "Starter"; }
    void Inject(engine::Container& c) override { c.Call(*this, &Starter::Construct); }
    // The container fills the first parameter by type and the second by type and id together. The
    // entry is logged before the check, so it appears even when the manager is missing.
    void Construct(IManager* manager, engine::Id<"ID_GAME_CAMERA", Camera> camera) {
        g_log.push_back("Starter:Construct");
        if (!manager) {
            throw engine::ArgumentNullException("manager");
        }
        manager_ = manager;
        camera_ = camera;
    }
    IManager* manager_ = nullptr;
    Camera* camera_ = nullptr;
};

class ManagersInstaller : public engine::Installer {
  public:
    void InstallBindings(engine::Container& c) override {
        g_log.push_back("ManagersInstaller");
        // Without NonLazy the manager is made when something first asks for it, here the starter;
        // the overlay, which nobody asks for, is made at the start.
        c.Bind<IManager>().To<Manager>().FromNewComponentOnNewGameObject();
        c.Bind<IOverlay>().To<Overlay>().FromNewComponentOnNewGameObject().NonLazy();
    }
};

class SceneObjectsInstaller : public engine::Installer {
  public:
    static void Describe(engine::TypeBuilder<SceneObjectsInstaller>& b) {
        b.Field("_camera", &SceneObjectsInstaller::camera);
    }
    Camera* camera = nullptr;
    void InstallBindings(engine::Container& c) override {
        g_log.push_back("SceneObjectsInstaller");
        // The field is read while installing, so it must be set before the scene is wired: by the
        // fixture in code, or from the scene file through the _camera field.
        c.Bind<Camera>("ID_GAME_CAMERA").FromInstance(camera);
    }
};

class ScenePopulatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_log.clear();
        // Authored objects, built the way a scene is loaded: with the hooks held back.
        scene.HoldHooks();
        // Creation order is scene order, and the expected logs depend on it: installers, camera,
        // starter. The two installers share one object and run in the order they were added.
        installers = scene.CreateGameObject("Installers");
        installers->AddComponent<ManagersInstaller>();
        objects = installers->AddComponent<SceneObjectsInstaller>();
        camera = scene.CreateGameObject("Camera")->AddComponent<Camera>();
        objects->camera = camera;
        starter = scene.CreateGameObject("Starter")->AddComponent<Starter>();
        // Releasing here does not start the hooks yet: the logs read after Wire begin with an
        // installer or an injection, not with an Awake.
        scene.ReleaseHooks();
    }

    engine::Runtime rt;
    engine::Scene& scene = rt.GetScenes().CreateEmptyScene("Battle");
    engine::GameObject* installers = nullptr;
    SceneObjectsInstaller* objects = nullptr;
    Camera* camera = nullptr;
    Starter* starter = nullptr;
};

TEST_F(ScenePopulatorTest, BindMakeNonLazyInjectThenHooks) {
    engine::Container& c = engine::ScenePopulator::Wire(scene);
    EXPECT_EQ(scene.GetContainer(), &c);
    EXPECT_EQ(c.Parent(), &engine::Container::Application(rt));
    EXPECT_EQ(starter->camera_, camera);
    EXPECT_EQ(starter->manager_, c.Resolve<IManager>());

    EXPECT_EQ(g_log,
              (std::vector<std::string>{
                  "ManagersInstaller", "SceneObjectsInstaller",  // installers in order
                  "Overlay:Inject",                              // non-lazy at start
                  "Camera:Inject",                               // scene components, in scene order
                  "Manager:Inject",                              // made on demand for the starter
                  "Starter:Construct",
                  // Creation hooks, in scene order: authored roots, then made ones.
                  "Camera:Awake", "Camera:OnEnable", "Starter:Awake", "Starter:OnEnable",
                  "Overlay:Awake", "Overlay:OnEnable", "Manager:Awake", "Manager:OnEnable"}));
    g_log.clear();
    // Start waits for the first frame after wiring and then follows the same scene order; the
    // overlay was made before the manager, so it starts first.
    rt.Frame(0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Camera:Start", "Starter:Start", "Overlay:Start",
                                               "Manager:Start"}));
}

TEST_F(ScenePopulatorTest, EveryComponentIsInjectedOnceInactiveOnesToo) {
    scene.HoldHooks();
    engine::GameObject* hidden = scene.CreateGameObject("Hidden");
    hidden->SetActive(false);
    // The child is not switched off itself but is inactive through its parent, so injection has to
    // reach below inactive objects.
    Camera* hiddenCamera = scene.CreateGameObject("Child", hidden)->AddComponent<Camera>();
    scene.ReleaseHooks();

    engine::ScenePopulator::Wire(scene);
    EXPECT_EQ(camera->injections, 1);  // in the scene and bound as an instance
    EXPECT_EQ(hiddenCamera->injections, 1);
    EXPECT_FALSE(hiddenCamera->IsAwake());
}

TEST_F(ScenePopulatorTest, BoundInstanceOutsideTheSceneIsInjectedToo) {
    Camera* outside =
        rt.GetScenes().PersistentScene().CreateGameObject("Far")->AddComponent<Camera>();
    // This camera lives in another scene, so going through the wired scene would not reach it; its
    // binding as an instance does. It replaces the fixture's camera in the binding, not in the
    // scene.
    objects->camera = outside;
    engine::ScenePopulator::Wire(scene);
    EXPECT_EQ(outside->injections, 1);
    EXPECT_EQ(starter->camera_, outside);
}

TEST_F(ScenePopulatorTest, InactiveInstallersAreLeftOutAndAFailureReleasesTheHooks) {
    installers->SetActive(false);
    // Nothing bound: the starter names what it misses.
    EXPECT_THROW(engine::ScenePopulator::Wire(scene), engine::ArgumentNullException);
    // Had an installer run, its own entry would be first. The camera is injected before the
    // starter throws, so a failure leaves earlier injections done.
    EXPECT_EQ(g_log.front(), "Camera:Inject");
    EXPECT_FALSE(scene.HooksHeld());
}

TEST_F(ScenePopulatorTest, BindingsOutliveTheInstallers) {
    engine::Container& c = engine::ScenePopulator::Wire(scene);
    scene.Destroy(installers);
    rt.Frame(0.02f);
    EXPECT_EQ(scene.Find("Installers"), nullptr);
    EXPECT_NE(c.Resolve<IManager>(), nullptr);
    EXPECT_EQ(c.Resolve<Camera>("ID_GAME_CAMERA"), camera);
}

TEST_F(ScenePopulatorTest, ASceneIsWiredOnce) {
    engine::ScenePopulator::Wire(scene);
    EXPECT_THROW(engine::ScenePopulator::Wire(scene), engine::InvalidOperationException);
}

// A resource folder of its own, gone after the test.
class ScenePopulatorFile : public ::testing::Test {
  protected:
    void SetUp() override {
        g_log.clear();
        std::filesystem::create_directories(root / "Scenes");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // The process id keeps test runs going on at the same time out of each other's folder, which
    // TearDown deletes.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("valdrum_di_" + std::to_string(::getpid()));
};

TEST_F(ScenePopulatorFile, CopiesTheSceneFileThenWiresIt) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the scene is loaded.
    std::ofstream(root / "Scenes" / "Battle.json") << R"([
      {"name": "Installers", "components": [
        {"type": "ManagersInstaller"},
        {"type": "SceneObjectsInstaller", "fields": {"_camera": {"path": "Main Camera"}}}]},
      {"name": "Main Camera", "components": [{"type": "Camera"}]},
      {"name": "GameStarter", "components": [{"type": "Starter"}]}
    ])";

    engine::Runtime rt;
    auto& registry = rt.Service<engine::ComponentRegistry>();
    registry.RegisterComponent<ManagersInstaller>("ManagersInstaller");
    registry.RegisterComponent<SceneObjectsInstaller>("SceneObjectsInstaller");
    registry.RegisterComponent<Camera>("Camera");
    registry.RegisterComponent<Starter>("Starter");
    rt.Service<engine::Resources>().SetRoot(root);
    engine::SceneManager& scenes = rt.GetScenes();
    // Paths are relative to the root and leave out .json. Menu has no file here, which does not
    // matter as it is not loaded.
    scenes.SetBuildList({{"Menu", "Scenes/Menu"}, {"Battle", "Scenes/Battle"}});
    scenes.SetPopulator(&engine::ScenePopulator::Populate);

    scenes.LoadSceneNow("Battle");
    engine::Scene& scene = *scenes.ActiveScene();
    ASSERT_NE(scene.GetContainer(), nullptr);
    auto* starter = scene.FindObjectOfType<Starter>();
    ASSERT_NE(starter, nullptr);
    EXPECT_EQ(starter->camera_, scene.Find("Main Camera")->GetComponent<Camera>());
    EXPECT_EQ(starter->manager_, scene.GetContainer()->Resolve<IManager>());
    EXPECT_TRUE(starter->IsAwake());
    EXPECT_EQ(g_log.front(), "ManagersInstaller");
}

}  // namespace
