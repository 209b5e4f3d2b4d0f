/*
 * Checks copying of object trees into a scene, from loaded templates as well as from live objects.
 * Setup writes a template whose references point into its own tree and to other assets, and the
 * tests follow where each reference leads after the copy. Clone leaves the copy's hooks pending
 * until the caller runs them, Instantiate runs them before it returns, and CloneRoots copies
 * several roots as one unit. The failure tests also look at the scene afterwards, since a refused
 * copy must leave nothing in it.
 */
#include <gtest/gtest.h>

#include "ResourceTestTypes.h"
#include "engine/core/ArgumentException.h"
#include "engine/core/InvalidOperationException.h"
#include "engine/resources/Instantiate.h"

namespace resources_test {
namespace {

// Each test gets its own folder and runtime, so changing a loaded template, as one test does,
// cannot affect another.
class Instantiation : public ::testing::Test, public ResourcesFixture {
  protected:
    void SetUp() override {
        Write("Prefabs/Unit", R"({"name": "Unit", "components": [{"type": "Marker"}]})");
        Write("DataBases/Catalogue", R"({"type": "Catalogue"})");
        // Paths are relative to the template's root, so "A" is its first child. A and B carry
        // different _id values, and B is inactive and scaled, so that mixed-up children would be
        // noticed.
        Write("Prefabs/Location", R"({
          "name": "Location",
          "layer": 5,
          "position": [4, 0, 2],
          "components": [
            {"type": "Everything", "fields": {
              "_count": 9, "_numbers": [1, 2], "_color": [0, 1, 0, 1], "_maybe": 2.5,
              "_link": {"_label": "inner", "_target": {"path": "A"}},
              "_links": [{"_target": {"path": "B"}}],
              "_object": {"path": "A"},
              "_transform": {"path": "B"},
              "_marker": {"path": "A"},
              "_weakObject": {"path": "B"},
              "_weakMarker": {"path": "B"},
              "_markers": [{"path": "A"}, {"path": "B"}],
              "_template": {"asset": "Prefabs/Unit"},
              "_templateMarker": {"asset": "Prefabs/Unit"},
              "_catalogue": {"asset": "DataBases/Catalogue"}
            }}
          ],
          "children": [
            {"name": "A", "components": [{"type": "Marker", "fields": {"_id": 1}}]},
            {"name": "B", "active": false, "scale": [3, 3, 3],
             "components": [{"type": "Marker", "fields": {"_id": 2}}]}
          ]
        })");
    }
    // Repeated calls return the same loaded template, not a fresh one, which is what lets a test
    // compare it before and after a copy. Load's result is dereferenced at once, since a bad file
    // is reported by exception.
    engine::GameObject& Location() {
        return *resources().Load<engine::GameObject>("Prefabs/Location");
    }
};

// Layer, position, scale and the active flag belong to the object and not to a component, so they
// are checked apart from the registered fields.
TEST_F(Instantiation, CopyIsNamedAndPlacedLikeTheTemplate) {
    engine::GameObject* parent = scene().CreateGameObject("Parent");
    engine::GameObject* copy = engine::Instantiate(Location(), scene(), parent);

    EXPECT_EQ(copy->Name(), "Location(Clone)");
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(copy->GetScene(), &scene());
    EXPECT_EQ(copy->Layer(), 5);
    EXPECT_EQ(copy->GetTransform().LocalPosition(), glm::vec3(4, 0, 2));
    ASSERT_EQ(copy->ChildCount(), 2u);
    EXPECT_EQ(copy->Child(0)->Name(), "A");
    EXPECT_EQ(copy->Child(1)->Name(), "B");
    EXPECT_FALSE(copy->Child(1)->ActiveSelf());
    EXPECT_EQ(copy->Child(1)->GetTransform().LocalScale(), glm::vec3(3, 3, 3));
    // The template stays as it was.
    EXPECT_EQ(Location().Name(), "Location");
    // A template lives in no scene. Copying must not move it into one.
    EXPECT_EQ(Location().GetScene(), nullptr);
}

// Compares against objects looked up in the copy by name. A reference that still led to the
// template's own child would have the right name and _id but be a different pointer.
TEST_F(Instantiation, ReferencesInsideGoToTheCopiesAndOutsideStay) {
    engine::GameObject& original = Location();
    engine::GameObject* copy = engine::Instantiate(original, scene());
    auto* e = copy->GetComponent<Everything>();
    engine::GameObject* a = copy->Find("A");
    engine::GameObject* b = copy->Find("B");

    EXPECT_EQ(e->_count, 9);
    EXPECT_EQ(e->_numbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(e->_color, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(e->_maybe, 2.5f);
    EXPECT_EQ(e->_link._label, "inner");
    // The reference sits inside a nested record, and the next one inside a list of records, so
    // redirecting must descend into both and not stop at the component's direct fields.
    EXPECT_EQ(e->_link._target, a->GetComponent<Marker>());
    EXPECT_EQ(e->_links.at(0)._target, b->GetComponent<Marker>());
    EXPECT_EQ(e->_object, a);
    EXPECT_EQ(e->_transform, &b->GetTransform());
    EXPECT_EQ(e->_marker, a->GetComponent<Marker>());
    // Weak references follow the same rule as plain pointers.
    EXPECT_EQ(e->_weakObject.Get(), b);
    EXPECT_EQ(e->_weakMarker.Get(), b->GetComponent<Marker>());
    EXPECT_EQ(e->_markers,
              (std::vector<Marker*>{a->GetComponent<Marker>(), b->GetComponent<Marker>()}));
    EXPECT_EQ(a->GetComponent<Marker>()->_id, 1);

    // Assets are shared, not copied.
    engine::GameObject* unit = resources().Load<engine::GameObject>("Prefabs/Unit");
    // The target lies outside the copied tree, so the pointer is kept. Equality with a second Load
    // also shows that a path yields one shared object.
    EXPECT_EQ(e->_template, unit);
    EXPECT_EQ(e->_templateMarker, unit->GetComponent<Marker>());
    EXPECT_EQ(e->_catalogue, resources().Load<Catalogue>("DataBases/Catalogue"));
    // Only registered fields are copied.
    original.GetComponent<Everything>()->runtimeOnly = 99;
    // The field is absent from Everything's description, so the copy keeps the 7 of its own
    // initialiser and not the 99 set on the original.
    EXPECT_EQ(engine::Clone(original, scene())->GetComponent<Everything>()->runtimeOnly, 7);
}

// No file is involved here: the source tree is built by hand in the scene. _object points inside
// it and must change, while _marker and _weakObject point outside it and must not.
TEST_F(Instantiation, LiveObjectsCloneWithReferencesOutOfTheirTree) {
    engine::GameObject* outside = scene().CreateGameObject("Outside");
    auto* outsideMarker = outside->AddComponent<Marker>();
    engine::GameObject* live = scene().CreateGameObject("Live");
    engine::GameObject* child = live->CreateChild("Child");
    auto* e = live->AddComponent<Everything>();
    e->_object = child;
    e->_marker = outsideMarker;
    e->_weakObject.Reset(outside);
    e->_text = "state";

    engine::GameObject* copy = engine::Instantiate(*live, scene());
    auto* c = copy->GetComponent<Everything>();
    EXPECT_EQ(copy->Name(), "Live(Clone)");
    EXPECT_EQ(c->_object, copy->Find("Child"));
    EXPECT_EQ(c->_marker, outsideMarker);
    EXPECT_EQ(c->_weakObject.Get(), outside);
    EXPECT_EQ(c->_text, "state");
    // A clone of a clone is named once more.
    EXPECT_EQ(engine::Clone(*copy, scene())->Name(), "Live(Clone)(Clone)");
}

// The gap between copying and waking lets a caller set fields before Awake runs. Awake counts are
// not registered fields, so a copy's counters begin at 0 whatever the original's hold.
TEST_F(Instantiation, CloneHoldsHooksUntilTheCallerRunsThem) {
    engine::GameObject* copy = engine::Clone(Location(), scene());
    auto* a = copy->Find("A")->GetComponent<Marker>();
    auto* b = copy->Find("B")->GetComponent<Marker>();
    // Two different states: the scene as a whole no longer holds hooks back, yet those of this
    // copy are still pending.
    EXPECT_FALSE(scene().HooksHeld());
    EXPECT_EQ(a->awakes, 0);
    EXPECT_FALSE(a->IsAwake());

    // Gives A one Awake and one OnEnable. B is inactive and gets neither until SetActive below.
    copy->RunPendingHooks();
    EXPECT_EQ(a->awakes, 1);
    EXPECT_EQ(a->enables, 1);
    // The inactive child waits for its activation.
    EXPECT_EQ(b->awakes, 0);
    copy->Find("B")->SetActive(true);
    EXPECT_EQ(b->awakes, 1);
}

// The counterpart of the test above: no RunPendingHooks call is needed, but an inactive child
// still has to wait.
TEST_F(Instantiation, InstantiateRunsHooksAtOnce) {
    engine::GameObject* copy = engine::Instantiate(Location(), scene());
    EXPECT_EQ(copy->Find("A")->GetComponent<Marker>()->awakes, 1);
    EXPECT_EQ(copy->Find("B")->GetComponent<Marker>()->awakes, 0);
}

TEST_F(Instantiation, UnregisteredComponentFailsBeforeAnythingIsMade) {
    engine::GameObject* live = scene().CreateGameObject("Live");
    // Placed one level down, so checking only the root's components would not find it. The message
    // must give the path "Live/Inner" along with the class.
    live->CreateChild("Inner")->AddComponent<Stranger>();
    const std::size_t roots = scene().Roots().size();
    try {
        engine::Clone(*live, scene());
        FAIL() << "cloned an unregistered component";
    } catch (const engine::InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("Live/Inner"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("resources_test::Stranger"), std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("not registered"), std::string::npos) << e.what();
    }
    // An unchanged count shows that the tree is checked before the first object is created, or at
    // least that no root remains.
    EXPECT_EQ(scene().Roots().size(), roots);
    EXPECT_FALSE(scene().HooksHeld());
}

// The copy becomes a child of the tree being copied. If the children were walked while the copy
// was already attached, it would copy itself. Live must end with two children, Child and the copy,
// and the copy with just its own Child.
TEST_F(Instantiation, CopyUnderItsOwnOriginalIsCopiedOnce) {
    engine::GameObject* live = scene().CreateGameObject("Live");
    live->CreateChild("Child");
    engine::GameObject* copy = engine::Clone(*live, scene(), live);
    EXPECT_EQ(copy->Parent(), live);
    EXPECT_EQ(copy->ChildCount(), 1u);
    EXPECT_EQ(live->ChildCount(), 2u);
}

// Two wrong parents: one lives in another scene, the other is a template and lives in none.
TEST_F(Instantiation, ParentMustBeInTheScene) {
    engine::Scene& persistent = runtime.GetScenes().PersistentScene();
    engine::GameObject* elsewhere = persistent.CreateGameObject("Elsewhere");
    EXPECT_THROW(engine::Clone(Location(), scene(), elsewhere), engine::ArgumentException);
    EXPECT_THROW(engine::Clone(Location(), scene(), &Location()), engine::ArgumentException);
}

TEST_F(Instantiation, SceneRootsCloneTogetherAndKeepTheirNames) {
    // A scene file is an array of root objects, and its paths start with a root's name:
    // "Pools/Texts" from Installers leads into the second root, which comes later in the file.
    Write("Scenes/Battle", R"([
      {"name": "Installers", "components": [{"type": "Everything", "fields": {
          "_object": {"path": "Pools/Texts"}, "_marker": {"path": "Pools/Texts"}}}]},
      {"name": "Pools", "children": [{"name": "Texts", "components": [{"type": "Marker"}]}]}
    ])");
    std::vector<const engine::GameObject*> roots = resources().LoadScene("Scenes/Battle");
    ASSERT_EQ(roots.size(), 2u);
    // The roots have to be copied in one call. Copied one by one, Installers would have no copy of
    // Pools to refer to.
    std::vector<engine::GameObject*> copies = engine::CloneRoots(roots, scene());
    ASSERT_EQ(copies.size(), 2u);
    // Unlike the other two functions, no "(Clone)" is appended. Paths such as "Pools/Texts"
    // therefore still work in the scene.
    EXPECT_EQ(copies[0]->Name(), "Installers");
    EXPECT_EQ(copies[1]->Name(), "Pools");
    auto* e = copies[0]->GetComponent<Everything>();
    EXPECT_EQ(e->_object, scene().Find("Pools/Texts"));
    EXPECT_EQ(e->_marker, scene().Find("Pools/Texts")->GetComponent<Marker>());
}

}  // namespace
}  // namespace resources_test
