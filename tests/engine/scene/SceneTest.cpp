/*
 * Follows objects and components through a scene's life: creation, activation, frames,
 * destruction, reparenting and scene changes. Hook components append to one shared log, and the
 * tests compare that log with the expected order. Time moves only when a test calls Frame, which
 * lets them tell what happens at once, such as Awake, from what waits for a frame, such as Start,
 * destruction and a requested scene load. Lookups, weak references and transform placement are
 * checked on the same small trees.
 */
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/InvalidOperationException.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Runtime.h"

namespace {

// Shared by the Hooks components of every test here, so SetUp empties it before each one.
std::vector<std::string> g_log;

struct Hooks : engine::Component {
    // Put in front of each log entry. It can only be changed after AddComponent has returned, so
    // on an active object Awake and OnEnable are still logged as "h".
    std::string tag = "h";
    int updates = 0;
    void Awake() override { g_log.push_back(tag + ":Awake"); }
    void OnEnable() override { g_log.push_back(tag + ":OnEnable"); }
    void Start() override { g_log.push_back(tag + ":Start"); }
    void Update(float) override {
        ++updates;
        g_log.push_back(tag + ":Update");
    }
    void OnDisable() override { g_log.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag + ":OnDestroy"); }
};

// Overrides no hook, which makes it the component that the frame loop can drop.
struct Quiet : engine::Component {};

struct Marker : engine::Component {};

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override { g_log.clear(); }
    // Asks for the active scene on each call instead of keeping it, since loading a scene replaces
    // it.
    engine::Scene& scene() { return *rt.GetScenes().ActiveScene(); }
    void Frame() { rt.Frame(1.0f / 60.0f); }

    // Must be declared before made, whose initializer uses it; members are initialized in order of
    // declaration.
    engine::Runtime rt;
    engine::Scene& made = rt.GetScenes().CreateEmptyScene("Test");
};

}  // namespace

TEST_F(SceneTest, HooksRunInOrderOfLife) {
    auto* go = scene().CreateGameObject("A");
    auto* h = go->AddComponent<Hooks>();
    // Adding to an active object runs Awake and OnEnable immediately, while Start waits for the
    // first frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"h:Awake", "h:OnEnable"}));
    Frame();
    Frame();
    EXPECT_EQ(h->updates, 2);
    go->SetActive(false);
    Frame();
    EXPECT_EQ(h->updates, 2);
    scene().Destroy(go);
    EXPECT_EQ(g_log.back(), "h:OnDisable");  // destroy waits for the end of the frame
    Frame();
    // OnDisable appears once: it ran at SetActive(false), and destroying an object that is already
    // inactive does not run it again.
    EXPECT_EQ(g_log, (std::vector<std::string>{"h:Awake", "h:OnEnable", "h:Start", "h:Update",
                                               "h:Update", "h:OnDisable", "h:OnDestroy"}));
}

TEST_F(SceneTest, StartRunsOnceBeforeFirstUpdateEvenAfterReactivation) {
    auto* go = scene().CreateGameObject("A");
    go->AddComponent<Hooks>();
    Frame();
    go->SetActive(false);
    // Switching off and on repeats OnEnable but must not make the component count as new, or Start
    // would be logged twice.
    go->SetActive(true);
    Frame();
    int starts = 0;
    for (const auto& s : g_log) {
        starts += s == "h:Start";
    }
    EXPECT_EQ(starts, 1);
}

TEST_F(SceneTest, InactiveObjectAwakesOnFirstActivation) {
    auto* parent = scene().CreateGameObject("Parent");
    parent->SetActive(false);
    auto* child = scene().CreateGameObject("Child", parent);
    child->AddComponent<Hooks>();
    // The child is active itself, but its parent is not, so even Awake is held back until the
    // parent is switched on.
    EXPECT_TRUE(g_log.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"h:Awake", "h:OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(g_log.back(), "h:OnDisable");
}

TEST_F(SceneTest, ComponentsWithoutUpdateLeaveTheFrameLoop) {
    auto* go = scene().CreateGameObject("A");
    go->AddComponent<Quiet>();
    go->AddComponent<Hooks>();
    Frame();
    Frame();
    // Two components were added and one remains: Quiet has no Update of its own and is no longer
    // counted after the frames have run.
    EXPECT_EQ(scene().UpdatingCount(), 1u);
}

TEST_F(SceneTest, DestroyedObjectsAndPooledObjectsReadAsGone) {
    auto* go = scene().CreateGameObject("A");
    auto* m = go->AddComponent<Marker>();
    engine::WeakRef<engine::GameObject> weakObject(go);
    engine::WeakRef<Marker> weakMarker(m);
    // Ends the current life without destroying anything: references taken earlier read as gone,
    // while one taken afterwards to the same component is valid.
    go->EndLives();  // as a pool does on release
    EXPECT_TRUE(weakMarker.IsGone());
    EXPECT_TRUE(weakObject.IsGone());
    engine::WeakRef<Marker> fresh(m);
    EXPECT_EQ(fresh.Get(), m);
    scene().Destroy(go);
    // Destroy only marks the object. The reference holds until the end of the frame, and then
    // reads as gone.
    EXPECT_EQ(fresh.Get(), m);
    Frame();
    EXPECT_TRUE(fresh.IsGone());
}

TEST_F(SceneTest, FindsComponentsOnChildrenActiveOrAll) {
    auto* root = scene().CreateGameObject("Root");
    auto* a = scene().CreateGameObject("A", root);
    auto* b = scene().CreateGameObject("B", a);
    auto* mb = b->AddComponent<Marker>();
    a->SetActive(false);
    // B is active itself, but its parent A is not, and the search goes by the state in the
    // hierarchy unless inactive objects are asked for.
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), mb);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 1u);
    EXPECT_EQ(scene().FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(scene().FindObjectOfType<Marker>(true), mb);
    EXPECT_EQ(scene().Find("Root/A/B"), b);
    EXPECT_EQ(b->Path(), "Root/A/B");
}

TEST_F(SceneTest, ReparentingKeepsWorldPlacement) {
    auto* p = scene().CreateGameObject("P");
    p->GetTransform().SetPosition({10, 0, 5});
    p->GetTransform().SetEulerAngles({0, 90, 0});
    auto* c = scene().CreateGameObject("C");
    c->GetTransform().SetPosition({11, 0, 5});
    // C stands one unit along +x from P, which is P's forward direction after the 90 degree turn.
    // The local position must be recomputed for the world position to stay at (11, 0, 5); keeping
    // the old numbers would move C to about (15, 0, -6).
    c->SetParent(p);
    const glm::vec3 world = c->GetTransform().Position();
    EXPECT_NEAR(world.x, 11.0f, 1e-4f);
    EXPECT_NEAR(world.z, 5.0f, 1e-4f);
    EXPECT_EQ(scene().Roots().size(), 1u);
    // P is already the parent of C, so this would close a loop in the tree.
    EXPECT_THROW(p->SetParent(c), engine::InvalidOperationException);
}

TEST_F(SceneTest, LookAtTurnsForwardToTarget) {
    auto* go = scene().CreateGameObject("A");
    go->GetTransform().LookAt({1, 0, 0});
    const glm::vec3 f = go->GetTransform().Forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-5f);
    EXPECT_NEAR(go->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    go->GetTransform().SetEulerAngles({0, 30, -90});
    const glm::vec3 e = go->GetTransform().EulerAngles();
    EXPECT_NEAR(e.y, 30.0f, 1e-3f);
    // Angles are reported as positive values, so the -90 that was set reads back as 270.
    EXPECT_NEAR(e.z, 270.0f, 1e-3f);
}

TEST_F(SceneTest, PersistentObjectsSurviveSceneLoads) {
    rt.GetScenes().SetBuildList({{"Boot", ""}, {"Battle", ""}});
    std::vector<int> loaded;
    rt.GetScenes().OnSceneLoaded.AddCallable([&](int i) { loaded.push_back(i); });
    // Loads at once, without a frame, and already reports index 0 to the callback; the later load
    // by name adds index 1.
    rt.GetScenes().LoadSceneNow(0);
    auto* keep = rt.GetScenes().ActiveScene()->CreateGameObject("Keep");
    keep->AddComponent<Hooks>()->tag = "keep";
    keep->MarkPersistent();
    auto* lose = rt.GetScenes().ActiveScene()->CreateGameObject("Lose");
    lose->AddComponent<Hooks>()->tag = "lose";
    // The references are taken while both objects live, so they can tell afterwards which one the
    // scene change ended.
    engine::WeakRef<engine::GameObject> keepRef(keep), loseRef(lose);
    rt.GetScenes().LoadScene("Battle");
    EXPECT_EQ(rt.GetScenes().ActiveScene()->Name(), "Boot");  // the load waits for the frame's end
    Frame();
    EXPECT_EQ(rt.GetScenes().ActiveScene()->Name(), "Battle");
    EXPECT_EQ(rt.GetScenes().ActiveScene()->BuildIndex(), 1);
    EXPECT_EQ(loaded, (std::vector<int>{0, 1}));
    EXPECT_TRUE(keepRef);
    EXPECT_TRUE(keep->IsPersistent());
    EXPECT_TRUE(loseRef.IsGone());
    Frame();
    // Two frames have run since the component was added, one of them after the scene change, and
    // both must have reached it.
    EXPECT_GE(keep->GetComponent<Hooks>()->updates, 2);  // persistent objects still update
    // The build list has two entries, so index 5 is out of range. A bad index or name is refused
    // at the call and not at the end of the frame.
    EXPECT_THROW(rt.GetScenes().LoadScene(5), std::invalid_argument);
    EXPECT_THROW(rt.GetScenes().LoadScene("Nowhere"), std::invalid_argument);
}
