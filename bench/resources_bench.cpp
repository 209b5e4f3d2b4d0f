// Copying a marching-unit sized template into a scene, the work a pool does each time it grows,
// and reading a location sized template file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace {

// Holds each kind of field a copy has to deal with here: plain values, a vector of values, a
// pointer to an object and a vector of component pointers.
class Body : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<Body>& b) {
        // These strings are the keys the JSON in BM_LoadLocationFile uses under "fields", so
        // renaming one means changing that text too.
        b.Field("_speed", &Body::_speed)
            .Field("_colour", &Body::_colour)
            .Field("_path", &Body::_path)
            .Field("_view", &Body::_view)
            .Field("_parts", &Body::_parts);
    }
    float _speed = 0.3f;
    engine::Color _colour;
    std::vector<glm::vec3> _path;
    engine::GameObject* _view = nullptr;
    std::vector<engine::Component*> _parts;
};

// With Body's _parts, _owner closes a cycle of references between the two components.
class Part : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<Part>& b) {
        b.Field("_name", &Part::_name).Field("_owner", &Part::_owner);
    }
    std::string _name = "part";
    Body* _owner = nullptr;
};

// The scene pointer leads into the runtime, so it is good only while this Setup lives. The
// registered names must match the "type" values in the location file.
struct Setup {
    Setup() {
        auto& registry = runtime.Service<engine::ComponentRegistry>();
        registry.RegisterComponent<Body>("Body");
        registry.RegisterComponent<Part>("Part");
        scene = &runtime.GetScenes().CreateEmptyScene("Bench");
    }
    engine::Runtime runtime;
    engine::Scene* scene = nullptr;
};

// A root with a body and four parts on children, every part pointing back at the body.
std::unique_ptr<engine::GameObject> MakeUnit() {
    auto root = engine::GameObject::CreateDetached("Unit");
    auto* body = root->AddComponent<Body>();
    body->_path = {glm::vec3(0), glm::vec3(1), glm::vec3(2)};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* child = root->CreateChild("Part" + std::to_string(i));
        auto* part = child->AddComponent<Part>();
        part->_owner = body;
        body->_parts.push_back(part);
    }
    // Child(0) is "Part0", so this has to come after the loop that creates the children.
    body->_view = root->Child(0);
    return root;
}

void BM_InstantiateUnit(benchmark::State& state) {
    Setup setup;
    auto unit = MakeUnit();
    for (auto _ : state) {
        engine::GameObject* copy = engine::Instantiate(*unit, *setup.scene);
        benchmark::DoNotOptimize(copy);
        // Destroying each copy with the clock stopped keeps the scene from growing with the
        // iteration count and leaves only the copy in the result.
        state.PauseTiming();
        setup.scene->DestroyImmediate(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateUnit);

void BM_LoadLocationFile(benchmark::State& state) {
    // The process id keeps two runs at the same time out of each other's directory.
    const auto root = std::filesystem::temp_directory_path() /
                      ("valdrum_resources_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    // Forty points, each a child with a part that refers to the root's body.
    std::string text = R"({"name": "Location", "components": [{"type": "Body", "fields": {
        "_path": [[0, 0, 0], [1, 0, 1], [2, 0, 2], [3, 0, 3]], "_view": {"path": "P0"}}}],
        "children": [)";
    for (int i = 0; i < 40; ++i) {
        text +=
            std::string(i ? "," : "") + R"({"name": "P)" + std::to_string(i) +
            R"(", "position": [1, 0, 2], "components": [{"type": "Part", "fields": {"_name": "x", "_owner": {"path": ""}}}]})";
    }
    text += "]}";
    // The temporary stream closes at the end of this statement, so the whole text is in the file
    // before the first load.
    std::ofstream(root / "Location.json") << text;
    for (auto _ : state) {
        // A new runtime each time means no iteration finds what an earlier one loaded; building
        // and tearing it down is part of the measured time.
        Setup setup;
        auto& resources = setup.runtime.Service<engine::Resources>();
        resources.SetRoot(root);
        benchmark::DoNotOptimize(resources.Load<engine::GameObject>("Location"));
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadLocationFile);

}  // namespace
