#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/resources/Json.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

class ComponentRegistry;
class LayerTable;
class Runtime;
class TypeInfo;

// The asset folders: data assets, templates (object trees) and scenes, read from JSON files
// under one root folder. A resource path names a file from the root without ".json"
// ("DataBases/Units"). Every asset is loaded once and shared: one instance per path, owned
// here for the life of the runtime. Templates are detached objects that never run hooks;
// Clone or Instantiate copies them into a scene.
class Resources {
  public:
    explicit Resources(Runtime& runtime);
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // The root folder; the app sets it before anything is loaded.
    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& Root() const { return root_; }

    // The layer names templates may use instead of numbers: the physics layers.
    const LayerTable& Layers() const { return layers_; }

    // A data asset (T a registered data class), a template (T = GameObject: its root) or the
    // component T on a template's root. None when there is no file at the path; a file that
    // holds something else, or is malformed, is an AssetFormatException.
    template <class T>
    T* Load(std::string_view path) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return LoadTemplate(path);
        } else if constexpr (std::is_base_of_v<Component, T>) {
            GameObject* root = LoadTemplate(path);
            if (!root) {
                return nullptr;
            }
            T* component = root->GetComponent<T>();
            if (!component) {
                FailMissingComponent(path, *root, typeid(T));
            }
            return component;
        } else {
            return static_cast<T*>(LoadData(typeid(T), path));
        }
    }

    // As Load, for what the game cannot do without: a missing file is an AssetFormatException
    // that names it.
    template <class T>
    T& Require(std::string_view path) {
        T* asset = Load<T>(path);
        if (!asset) {
            FailMissingFile(path, typeid(T));
        }
        return *asset;
    }

    // Every asset of that kind under a folder and its subfolders, files in sorted path order:
    // data assets of class T, templates (T = GameObject), or the component T of every template
    // whose root carries one. Files of other kinds are passed over.
    template <class T>
    std::vector<T*> LoadAll(std::string_view folder) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return LoadAllTemplates(folder);
        } else if constexpr (std::is_base_of_v<Component, T>) {
            std::vector<T*> out;
            for (GameObject* root : LoadAllTemplates(folder)) {
                if (T* component = root->GetComponent<T>()) {
                    out.push_back(component);
                }
            }
            return out;
        } else {
            std::vector<T*> out;
            for (void* data : LoadAllData(typeid(T), folder)) {
                out.push_back(static_cast<T*>(data));
            }
            return out;
        }
    }

    // The root objects of a scene file; a missing file is a KeyNotFoundException.
    std::vector<const GameObject*> LoadScene(std::string_view path);

    GameObject* LoadTemplate(std::string_view path);
    void* LoadData(std::type_index type, std::string_view path);
    std::vector<GameObject*> LoadAllTemplates(std::string_view folder);
    std::vector<void*> LoadAllData(std::type_index type, std::string_view folder);

    // The resource path a loaded template root or data asset came from, or none.
    const std::string* PathOf(const GameObject* templateRoot) const;
    const std::string* PathOfData(const void* data) const;

    const ComponentRegistry& Registry() const { return registry_; }

    // A path from the root: names joined by '/', none empty, ".." or "."; no backslashes.
    static bool IsResourcePath(std::string_view path);
    // The JSON of a file of the resources, held to the limits of every JSON text the game
    // reads; AssetFormatException naming the file and the place where it is not.
    Json Parse(const std::string& file) const;

  private:
    friend class ReadContext;

    struct Asset {
        enum class Kind { Template, Scene, Data };
        Kind kind = Kind::Template;
        std::string path;
        std::string file;
        std::vector<std::unique_ptr<GameObject>> roots;
        const TypeInfo* dataType = nullptr;
        std::shared_ptr<void> data;
    };
    // What a file holds, by its shape, before it is read.
    struct Peek {
        Asset::Kind kind = Asset::Kind::Template;
        const TypeInfo* dataType = nullptr;
    };

    // None when there is no file at the path.
    const Asset* LoadAsset(std::string_view path);
    const Asset* LoadParsed(const std::string& path, const std::string& file, const Json& document);
    void Insert(std::unique_ptr<Asset> asset);
    void TakeBack(std::size_t mark);
    std::optional<Peek> PeekKind(const Json& document, const std::string& file, bool strict) const;
    std::string FileOf(std::string_view path) const;
    std::vector<std::string> AssetPathsUnder(std::string_view folder) const;
    static std::string Describe(const Asset& asset);
    [[noreturn]] void FailMissingFile(std::string_view path, std::type_index type) const;
    [[noreturn]] void FailMissingComponent(std::string_view path, const GameObject& root,
                                           std::type_index type) const;
    std::vector<const Asset*> LoadAllOf(std::string_view folder, Asset::Kind kind,
                                        const TypeInfo* dataType);
    void CheckPath(std::string_view path, bool allowEmpty) const;

    const ComponentRegistry& registry_;
    const LayerTable& layers_;
    std::filesystem::path root_ = "resources";
    std::unordered_map<std::string, std::unique_ptr<Asset>> assets_;
    std::unordered_map<const void*, const Asset*> byPointer_;
    // Assets in the order they were added; a failed load takes back what it added.
    std::vector<std::string> added_;
    int loadDepth_ = 0;
};

}  // namespace engine
