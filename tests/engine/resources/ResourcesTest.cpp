/*
 * Exercises the resource loader against small JSON files that the tests write into the fixture's
 * folder just before asking for them. A path such as Prefabs/Unit goes to Load, LoadAll or
 * LoadScene, and what comes back is checked for kind, order, identity and state. Several tests
 * rewrite a file after loading it, because the loader keeps what it has read and the same object
 * must come back. Failures are checked too: an absent asset, a file of the wrong kind, a path that
 * leaves the folder, and a load that breaks halfway.
 */
#include <gtest/gtest.h>

#include "ResourceTestTypes.h"
#include "engine/core/ArgumentException.h"
#include "engine/core/InvalidOperationException.h"
#include "engine/core/KeyNotFoundException.h"
#include "engine/resources/AssetFormatException.h"

namespace resources_test {
namespace {

// GoogleTest builds a new fixture object for each TEST_F, so the runtime and its loaded assets do
// not carry over from one test to the next.
class ResourceFolders : public ::testing::Test, public ResourcesFixture {
  protected:
    // Writes a one-object template. With marker set to false the components array stays empty, so
    // Template("Prefabs/Unit", "Unit", false) writes {"name": "Unit", "components": []}. The name
    // is pasted into the JSON unescaped, so it must not hold quotes or backslashes.
    void Template(const std::string& path, const std::string& name, bool marker = true) {
        Write(path, R"({"name": ")" + name + R"(", "components": [)" +
                        (marker ? R"({"type": "Marker"})" : "") + "]}");
    }
    // Keeps order and duplicates, so comparing the result also checks the order in which LoadAll
    // returned the objects. Each pointer is dereferenced, so the list must not hold nulls.
    std::vector<std::string> Names(const std::vector<engine::GameObject*>& objects) {
        std::vector<std::string> names;
        for (auto* o : objects) {
            names.push_back(o->Name());
        }
        return names;
    }
};

TEST_F(ResourceFolders, LoadAllWalksTheFolderInSortedPathOrder) {
    // Written out of order; "A-b" sorts after the folder "A" when paths compare name by name.
    Template("Prefabs/Locations/b", "b");
    Template("Prefabs/Locations/A-b", "A-b");
    Template("Prefabs/Locations/A/z", "A/z");
    Template("Prefabs/Locations/A/a", "A/a");
    Template("Prefabs/Locations/B", "B");
    Template("Prefabs/Locations/a", "a");
    // Lies in a sibling folder; its name would show up in the result if the walk left
    // Prefabs/Locations.
    Template("Prefabs/Other/c", "elsewhere");
    Write("Prefabs/Locations/notes", "not json at all {");
    // Write adds the .json ending, so the file has to be renamed to get another one. Its text
    // cannot be parsed, so the test would fail if the walk read files by folder alone and not by
    // ending.
    std::filesystem::rename(root / "Prefabs/Locations/notes.json",
                            root / "Prefabs/Locations/notes.txt");

    // Comparing whole path strings would put A-b before A/a, because '-' has a lower character
    // code than '/'. Name by name, "A" is a prefix of "A-b" and comes first, so the folder's files
    // lead. Capitals sort before small letters, which puts B ahead of a.
    EXPECT_EQ(Names(resources().LoadAll<engine::GameObject>("Prefabs/Locations")),
              (std::vector<std::string>{"A/a", "A/z", "A-b", "B", "a", "b"}));
}

TEST_F(ResourceFolders, LoadAllKeepsToTheKindAskedFor) {
    // The five files cover a template with the component, one without it, a bare data asset, a
    // scene (a top-level array) and a data asset with fields. LoadAll has to pass over the kinds
    // that do not match instead of throwing as Load does.
    Template("Prefabs/FX/1", "WithMarker");
    Template("Prefabs/FX/2", "Plain", false);
    Write("Prefabs/FX/3", R"({"type": "Catalogue"})");
    Write("Prefabs/FX/4", R"([{"name": "SceneRoot"}])");
    Write("Prefabs/FX/5", R"({"type": "Catalogue", "fields": {"Entries": [{"_name": "x"}]}})");

    EXPECT_EQ(Names(resources().LoadAll<engine::GameObject>("Prefabs/FX")),
              (std::vector<std::string>{"WithMarker", "Plain"}));
    // Asking for a component type selects templates by what their root carries, so Plain drops out
    // and one of the two templates is left.
    std::vector<Marker*> markers = resources().LoadAll<Marker>("Prefabs/FX");
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->gameObject().Name(), "WithMarker");
    std::vector<Catalogue*> catalogues = resources().LoadAll<Catalogue>("Prefabs/FX");
    ASSERT_EQ(catalogues.size(), 2u);
    // The same pointer from both calls shows that LoadAll and Load share one set of loaded assets.
    EXPECT_EQ(catalogues[0], resources().Load<Catalogue>("Prefabs/FX/3"));
    EXPECT_EQ(catalogues[1]->Entries.size(), 1u);
    // A folder that does not exist gives an empty list and not an error.
    EXPECT_TRUE(resources().LoadAll<engine::GameObject>("Prefabs/Missing").empty());
}

TEST_F(ResourceFolders, AssetsAreLoadedOnceAndShared) {
    Template("Prefabs/Unit", "Unit");
    Write("DataBases/Catalogue", kCatalogue);
    engine::GameObject* unit = resources().Load<engine::GameObject>("Prefabs/Unit");
    Catalogue* catalogue = resources().Load<Catalogue>("DataBases/Catalogue");
    // Marks the object in memory. Neither version of the file has to know about it, so reading 5
    // again below shows that the asset was not read afresh.
    catalogue->cache = 5;

    // Changing the files does not change what was loaded.
    Template("Prefabs/Unit", "Changed");
    Write("DataBases/Catalogue", R"({"type": "Catalogue"})");
    EXPECT_EQ(resources().Load<engine::GameObject>("Prefabs/Unit"), unit);
    EXPECT_EQ(unit->Name(), "Unit");
    EXPECT_EQ(resources().Load<Catalogue>("DataBases/Catalogue"), catalogue);
    EXPECT_EQ(catalogue->cache, 5);
    // A component is handed out from the shared template's root, not from a copy made for this
    // call.
    EXPECT_EQ(resources().Load<Marker>("Prefabs/Unit"), unit->GetComponent<Marker>());
    // LoadAll finds the path on disk but returns the object already loaded for it, even though the
    // file now says "Changed".
    EXPECT_EQ(resources().LoadAll<engine::GameObject>("Prefabs"),
              (std::vector<engine::GameObject*>{unit}));
    EXPECT_EQ(*resources().PathOf(unit), "Prefabs/Unit");
    EXPECT_EQ(*resources().PathOfData(catalogue), "DataBases/Catalogue");
    // Only template roots are assets.
    Write("Prefabs/Tree", R"({"name": "Tree", "children": [{"name": "Leaf"}]})");
    EXPECT_EQ(
        resources().PathOf(resources().Load<engine::GameObject>("Prefabs/Tree")->Find("Leaf")),
        nullptr);
}

TEST_F(ResourceFolders, MissingFilesAreNoneAndOtherKindsAreErrors) {
    Template("Prefabs/Unit", "Unit", false);
    Write("DataBases/Catalogue", R"({"type": "Catalogue"})");
    // An empty array is still a scene: the kind follows from the top-level shape of the JSON, not
    // from its content or folder.
    Write("Scenes/Battle", R"([])");

    // Load answers a missing file with null, so callers can probe for optional assets. LoadScene
    // has no such answer and throws.
    EXPECT_EQ(resources().Load<engine::GameObject>("Prefabs/Nothing"), nullptr);
    EXPECT_EQ(resources().Load<Catalogue>("DataBases/Nothing"), nullptr);
    EXPECT_EQ(resources().Load<Marker>("Prefabs/Nothing"), nullptr);
    EXPECT_THROW(resources().LoadScene("Scenes/Nothing"), engine::KeyNotFoundException);

    // Pairs a load that must fail with the exact description of the wanted kind that the exception
    // has to report.
    struct Case {
        const char* label;
        std::function<void()> load;
        const char* expected;
    };
    const Case cases[] = {
        {"data as template", [&] { resources().Load<engine::GameObject>("DataBases/Catalogue"); },
         "a template"},
        {"template as data", [&] { resources().Load<Catalogue>("Prefabs/Unit"); },
         "a Catalogue data asset"},
        {"scene as template", [&] { resources().Load<engine::GameObject>("Scenes/Battle"); },
         "a template"},
        {"template as scene", [&] { resources().LoadScene("Prefabs/Unit"); }, "a scene"},
        {"root without the component", [&] { resources().Load<Marker>("Prefabs/Unit"); },
         "a template whose root carries a Marker"},
    };
    // EXPECT_THROW would not give access to the exception, so the catch is written out to compare
    // Expected(). Another exception type would escape the loop and fail the whole test.
    for (const Case& c : cases) {
        try {
            c.load();
            ADD_FAILURE() << c.label << ": loaded";
        } catch (const engine::AssetFormatException& e) {
            EXPECT_EQ(e.Expected(), c.expected) << c.label << ": " << e.what();
        }
    }
}

TEST_F(ResourceFolders, PathsStayInsideTheResourceFolder) {
    // One example for each broken rule: empty, absolute, climbing out at the start or in the
    // middle, an empty name between or after slashes, a backslash, and a "." step.
    for (const char* bad : {"", "/etc/passwd", "../x", "Prefabs/../../x", "Prefabs//Unit",
                            "Prefabs/", "Prefabs\\Unit", "./Prefabs"}) {
        EXPECT_THROW(resources().Load<engine::GameObject>(bad), engine::ArgumentException) << bad;
    }
    EXPECT_THROW(resources().LoadAll<engine::GameObject>("../"), engine::ArgumentException);
    EXPECT_TRUE(engine::Resources::IsResourcePath("Prefabs/HUD/Texts"));
    // Dots are refused only as a whole name between slashes; "c..d" merely contains two of them.
    EXPECT_TRUE(engine::Resources::IsResourcePath("a.b/c..d"));
    // The whole folder is allowed for LoadAll.
    Template("Top", "Top");
    EXPECT_EQ(resources().LoadAll<engine::GameObject>("").size(), 1u);
}

TEST_F(ResourceFolders, AFailedLoadTakesBackWhatItBroughtIn) {
    // Good refers to Bad, which refers back to Good and then fails.
    Write("Prefabs/Good", R"({"name": "Good", "components": [{"type": "Everything", "fields": {
        "_template": {"asset": "Prefabs/Bad"}}}]})");
    Write("Prefabs/Bad", R"({"name": "Bad", "components": [{"type": "Everything", "fields": {
        "_template": {"asset": "Prefabs/Good"}, "_count": "many"}}]})");
    // _count is a number field, so the text "many" fails while Good is still waiting for Bad. Both
    // must be forgotten, or the second load of Good below would find the half-read object and
    // never look at the mended file.
    EXPECT_THROW(resources().Load<engine::GameObject>("Prefabs/Good"),
                 engine::AssetFormatException);
    EXPECT_EQ(resources().PathOf(nullptr), nullptr);

    // Once the file is mended both load and point at each other.
    Write("Prefabs/Bad", R"({"name": "Bad", "components": [{"type": "Everything", "fields": {
        "_template": {"asset": "Prefabs/Good"}}}]})");
    engine::GameObject* good = resources().Load<engine::GameObject>("Prefabs/Good");
    engine::GameObject* bad = resources().Load<engine::GameObject>("Prefabs/Bad");
    ASSERT_NE(good, nullptr);
    // The cycle can only close if a reference back to a template that is still being read finds
    // that template instead of starting to read it again.
    EXPECT_EQ(good->GetComponent<Everything>()->_template, bad);
    EXPECT_EQ(bad->GetComponent<Everything>()->_template, good);
}

TEST_F(ResourceFolders, RootIsFixedOnceSomethingIsLoaded) {
    // Setting the root is still allowed here because nothing has been loaded yet; the same call
    // after the Load throws.
    resources().SetRoot(root);
    Template("Prefabs/Unit", "Unit");
    resources().Load<engine::GameObject>("Prefabs/Unit");
    EXPECT_THROW(resources().SetRoot("elsewhere"), engine::InvalidOperationException);
}

TEST_F(ResourceFolders, LayersByNameOrNumber) {
    // The name must be registered before the load, since the file's layer name is looked up to
    // give the number 8.
    runtime.Layers().SetName(8, "ClickableObjects");
    Write("Prefabs/A", R"({"name": "A", "layer": "ClickableObjects",
                          "children": [{"name": "B", "layer": "Default"}, {"name": "C", "layer": 31}]})");
    engine::GameObject* a = resources().Load<engine::GameObject>("Prefabs/A");
    EXPECT_EQ(a->Layer(), 8);
    EXPECT_EQ(a->Find("B")->Layer(), 0);
    EXPECT_EQ(a->Find("C")->Layer(), 31);
}

// A loaded template belongs to no scene, so its components see neither Awake nor OnEnable although
// the object is active.
TEST_F(ResourceFolders, TemplatesNeverRunHooks) {
    Template("Prefabs/Unit", "Unit");
    auto* marker = resources().Load<Marker>("Prefabs/Unit");
    EXPECT_EQ(marker->awakes, 0);
    EXPECT_EQ(marker->enables, 0);
    EXPECT_EQ(marker->scene(), nullptr);
}

}  // namespace
}  // namespace resources_test
