/*
 * Supplies the classes, sample texts and fixture that the resource tests share. Every class lists
 * its authored fields in a static Describe, and RegisterAll enters these descriptions in a
 * registry. The fixture does that for the registry of its own runtime and points the resource
 * loader at a temporary folder, so a test writes a file, loads it by its path without extension
 * and inspects the object. Members left out of Describe serve to show that reading and cloning do
 * not touch them.
 */
#pragma once

// Small classes that stand in for the game's: one of every kind of authored field.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace resources_test {

enum class Side { Neutral, Human, AI };

// Declared ahead because the records below hold pointers to it, while its full definition needs to
// come only before it is used as a component.
class Marker;

// A nested record that refers into its tree, like a road end.
class Link {
  public:
    // The strings are the keys used in the files, and each is tied to a member pointer, so
    // renaming a member does not change the file format but changing a string does.
    static void Describe(engine::TypeBuilder<Link>& b) {
        b.Field("_label", &Link::_label).Field("_target", &Link::_target);
    }
    std::string _label;
    // Refers to a marker without owning it; null when no target was given.
    Marker* _target = nullptr;
};

// A data asset with nested records and references to other assets.
class Catalogue {
  public:
    static void Describe(engine::TypeBuilder<Catalogue>& b) {
        b.Field("Entries", &Catalogue::Entries)
            .Field("_tint", &Catalogue::_tint)
            .Field("_prefab", &Catalogue::_prefab)
            .Field("_marker", &Catalogue::_marker)
            .Field("_other", &Catalogue::_other);
    }
    struct Entry {
        // The order set here is visible to users: an unknown key is answered with "a field of
        // CatalogueEntry (_name, _count, _side)".
        static void Describe(engine::TypeBuilder<Entry>& b) {
            b.Field("_name", &Entry::_name)
                .Field("_count", &Entry::_count)
                .Field("_side", &Entry::_side);
        }
        std::string _name;
        // Not zero, so an entry without a count, like the Peasant in the sample text, can be told
        // from one that was given 0.
        int _count = 40;
        Side _side = Side::Neutral;
    };
    std::vector<Entry> Entries;
    engine::Color _tint;
    engine::GameObject* _prefab = nullptr;
    Marker* _marker = nullptr;
    // May lead back to the catalogue itself: the sample text names DataBases/Catalogue here, so
    // storing it under that path makes a cycle.
    Catalogue* _other = nullptr;
    // Not authored: must be left alone by reading and cloning.
    int cache = -1;
};

// Counts its hooks so that tests can tell whether and how often they ran. Only _id is authored;
// the counters are not described and so are not copied to a clone.
class Marker : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<Marker>& b) { b.Field("_id", &Marker::_id); }
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    int _id = 0;
    int awakes = 0;
    int enables = 0;
};

// One field of every kind.
class Everything : public engine::Component {
  public:
    // A field added to the class but not listed here is invisible to loading and cloning, as
    // runtimeOnly is on purpose.
    static void Describe(engine::TypeBuilder<Everything>& b) {
        b.Field("_flag", &Everything::_flag)
            .Field("_count", &Everything::_count)
            .Field("_speed", &Everything::_speed)
            .Field("_precise", &Everything::_precise)
            .Field("_text", &Everything::_text)
            .Field("_side", &Everything::_side)
            .Field("_v2", &Everything::_v2)
            .Field("_v3", &Everything::_v3)
            .Field("_v4", &Everything::_v4)
            .Field("_color", &Everything::_color)
            .Field("_numbers", &Everything::_numbers)
            .Field("_flags", &Everything::_flags)
            .Field("_grid", &Everything::_grid)
            .Field("_maybe", &Everything::_maybe)
            .Field("_maybeSide", &Everything::_maybeSide)
            .Field("_link", &Everything::_link)
            .Field("_links", &Everything::_links)
            .Field("_object", &Everything::_object)
            .Field("_transform", &Everything::_transform)
            .Field("_marker", &Everything::_marker)
            .Field("_weakObject", &Everything::_weakObject)
            .Field("_weakMarker", &Everything::_weakMarker)
            .Field("_markers", &Everything::_markers)
            .Field("_template", &Everything::_template)
            .Field("_templateMarker", &Everything::_templateMarker)
            .Field("_catalogue", &Everything::_catalogue);
    }
    bool _flag = false;
    int _count = 0;
    float _speed = 0.0f;
    double _precise = 0.0;
    std::string _text;
    Side _side = Side::Neutral;
    glm::vec2 _v2{0.0f};
    glm::vec3 _v3{0.0f};
    glm::vec4 _v4{0.0f};
    engine::Color _color;
    std::vector<int> _numbers;
    // A kind of its own, since std::vector<bool> packs its elements and cannot hand out a plain
    // bool reference to one.
    std::vector<bool> _flags;
    std::vector<std::vector<int>> _grid;
    // An empty optional stands apart from a stored zero, which a plain float could not express.
    std::optional<float> _maybe;
    std::optional<Side> _maybeSide;
    Link _link;
    std::vector<Link> _links;
    engine::GameObject* _object = nullptr;
    engine::Transform* _transform = nullptr;
    Marker* _marker = nullptr;
    // Weak counterparts of the pointers above, read from the same path form in the files.
    engine::WeakRef<engine::GameObject> _weakObject;
    engine::WeakRef<Marker> _weakMarker;
    std::vector<Marker*> _markers;
    // Has the same C++ type as _object. The difference lies in the file, which uses "asset" here
    // and "path" there, and so decides whether cloning keeps or redirects it.
    engine::GameObject* _template = nullptr;
    Marker* _templateMarker = nullptr;
    // Pointer to const, which makes it a field type distinct from the non-const _other of
    // Catalogue.
    const Catalogue* _catalogue = nullptr;
    // Starts at 7, so a clone that wrongly copied a changed value would show it.
    int runtimeOnly = 7;
};

// A base that is never registered itself, and a kind of it.
class PointBase : public engine::Component {
  public:
    // Reached through Base<PointBase>() in a derived description. It names the protected members
    // from inside the class, where their addresses may be taken.
    static void Describe(engine::TypeBuilder<PointBase>& b) {
        b.Field("_initialOwner", &PointBase::_initialOwner)
            .Field("_neighbours", &PointBase::_neighbours);
    }
    Side InitialOwner() const { return _initialOwner; }

  protected:
    Side _initialOwner = Side::Neutral;
    std::vector<Link> _neighbours;

  public:
    const std::vector<Link>& Neighbours() const { return _neighbours; }
};

class Village : public PointBase {
  public:
    // Calling Base first puts the inherited fields before _level, an order that the registry test
    // checks by index.
    static void Describe(engine::TypeBuilder<Village>& b) {
        b.Base<PointBase>().Field("_level", &Village::_level);
    }
    int Level() const { return _level; }

  private:
    int _level = 1;
};

// Not registered on purpose.
class Stranger : public engine::Component {};

// Call once per registry: a second call would throw at the enumeration already. Link is registered
// before the Marker it points to, which works because field types are looked up when needed.
// PointBase is left out, since Village brings in its fields.
inline void RegisterAll(engine::ComponentRegistry& registry) {
    registry.RegisterEnum<Side>(
        "Side", {{Side::Neutral, "Neutral"}, {Side::Human, "Human"}, {Side::AI, "AI"}});
    registry.RegisterData<Link>("Link");
    registry.RegisterData<Catalogue::Entry>("CatalogueEntry");
    registry.RegisterData<Catalogue>("Catalogue");
    registry.RegisterComponent<Marker>("Marker");
    registry.RegisterComponent<Everything>("Everything");
    registry.RegisterComponent<Village>("Village");
}

// A data asset, a unit template and a template with one field of every kind.
inline constexpr const char* kCatalogue = R"({
  "type": "Catalogue",
  "fields": {
    "Entries": [ {"_name": "Knight", "_count": 12, "_side": "AI"}, {"_name": "Peasant"} ],
    "_tint": [1, 0.5, 0, 1],
    "_prefab": {"asset": "Prefabs/Unit"},
    "_marker": {"asset": "Prefabs/Unit"},
    "_other": {"asset": "DataBases/Catalogue"}
  }
})";

// The _id of 77 differs from those in the other samples, so a reference that ended at the wrong
// marker shows up.
inline constexpr const char* kUnit = R"({
  "name": "Unit",
  "components": [ {"type": "Marker", "fields": {"_id": 77}} ]
})";

// An empty path means the root itself, and "component" counts all components of the object from 0.
// Everything is 0 and the two markers are 1 and 2, so _marker leads to the one whose _id is 2. The
// layer is given by the name "Clickable", which the fixture does not define.
inline constexpr const char* kEverything = R"({
  "name": "Holder",
  "layer": "Clickable",
  "active": false,
  "position": [1, 2, 3],
  "rotation": [0, 90, 0],
  "scale": [2, 2, 2],
  "components": [
    {"type": "Everything", "fields": {
      "_flag": true, "_count": -5, "_speed": 0.3, "_precise": 0.1, "_text": "hello",
      "_side": "Human", "_v2": [1, 2], "_v3": [1, 2, 3], "_v4": [1, 2, 3, 4],
      "_color": [0.25, 0.5, 0.75, 1], "_numbers": [3, 1, 2], "_flags": [true, false, true],
      "_grid": [[1], [], [2, 3]], "_maybe": 1.5, "_maybeSide": null,
      "_link": {"_label": "east", "_target": {"path": "Body/Flag"}},
      "_links": [{"_label": "a", "_target": {"path": ""}}, {"_label": "b"}],
      "_object": {"path": "Body"},
      "_transform": {"path": "Body/Flag"},
      "_marker": {"path": "", "component": 2},
      "_weakObject": {"path": "Body/Flag"},
      "_weakMarker": {"path": "Body/Flag"},
      "_markers": [{"path": "Body/Flag"}, null, {"path": ""}],
      "_template": {"asset": "Prefabs/Unit"},
      "_templateMarker": {"asset": "Prefabs/Unit"},
      "_catalogue": {"asset": "DataBases/Catalogue"}
    }},
    {"type": "Marker", "fields": {"_id": 1}},
    {"type": "Marker", "fields": {"_id": 2}}
  ],
  "children": [
    {"name": "Body", "layer": 3, "children": [
      {"name": "Flag", "components": [{"type": "Marker", "fields": {"_id": 3}}]}
    ]}
  ]
})";

// A runtime with the test classes registered, a scene, and a resource folder of its own.
class ResourcesFixture {
  public:
    ResourcesFixture() {
        // One counter for the whole process, so several fixtures alive or run in turn get folders
        // of their own; the process id keeps test programs running side by side apart.
        static int counter = 0;
        root =
            std::filesystem::temp_directory_path() /
            ("valdrum_resources_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // Process ids are reused, so a run that ended early may have left a folder of this name.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        // Comes before any test can load, because the loader needs the descriptions to read
        // fields.
        RegisterAll(runtime.Service<engine::ComponentRegistry>());
        resources().SetRoot(root);
    }
    // Runs before the members are destroyed, so the files are gone while the runtime still exists.
    ~ResourcesFixture() { std::filesystem::remove_all(root); }

    engine::Resources& resources() { return runtime.Service<engine::Resources>(); }
    // Creates the scene on first use and returns the same one afterwards; the assignment inside
    // the expression stores the pointer. Tests that only load never create one.
    engine::Scene& scene() {
        return scene_ ? *scene_ : *(scene_ = &runtime.GetScenes().CreateEmptyScene("Test"));
    }

    // Writes root/<path>.json.
    void Write(const std::string& path, const std::string& text) const {
        const auto file = root / (path + ".json");
        // Needed for paths such as Prefabs/Unit, whose folder does not exist in a fresh root.
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is fully written
        // before a load. An existing file is replaced.
        std::ofstream(file) << text;
    }
    // Builds the path exactly as Write does, for comparison with the file named in an error.
    std::string FileOf(const std::string& path) const { return (root / (path + ".json")).string(); }

    std::filesystem::path root;
    engine::Runtime runtime;

  private:
    // Not owned: the runtime's scenes keep the object. Null until scene() is first called.
    engine::Scene* scene_ = nullptr;
};

}  // namespace resources_test
