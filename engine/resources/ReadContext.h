#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/resources/Json.h"

namespace engine {

class Component;
class ComponentRegistry;
class EnumInfo;
class GameObject;
class Resources;
class TypeInfo;

// Where a reader is in one asset file: the file, the JSON pointer of the value being read, the
// objects that path references can name, and the resources that asset references load from.
class ReadContext {
  public:
    // The place of a component of this file's tree (its fields), for a check that looks at
    // other objects than its own; the pointer goes back when the scope ends. A component the
    // file did not make leaves the place as it is.
    class At {
      public:
        At(ReadContext& context, const Component& component);
        ~At();
        At(const At&) = delete;
        At& operator=(const At&) = delete;

      private:
        ReadContext& context_;
        std::vector<std::string> kept_;
    };

    // One step into a JSON value; the pointer goes back when the scope ends.
    class Scope {
      public:
        Scope(ReadContext& context, std::string key);
        Scope(ReadContext& context, std::size_t index);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        ReadContext& context_;
    };

    // The result of reading a reference value.
    struct Reference {
        enum class Kind { None, Path, Asset };
        Kind kind = Kind::None;
        GameObject* object = nullptr;  // Path: the object named
        int component = -1;            // Path: index among the object's components, if given
        std::string asset;             // Asset: the resource path
    };

    // resources may be none: asset references then cannot be read.
    ReadContext(std::string file, const ComponentRegistry& registry, Resources* resources);

    const std::string& File() const { return file_; }
    const ComponentRegistry& Registry() const { return registry_; }
    // Registered classes and enumerations; a class that is not registered is a programming
    // error (InvalidOperationException).
    const TypeInfo& DataType(std::type_index type) const;
    const EnumInfo& Enum(std::type_index type) const;
    std::string NameOf(std::type_index type) const;
    // The JSON pointer of the value being read ("" for the whole file).
    std::string Pointer() const;
    const std::vector<std::string>& Tokens() const { return tokens_; }
    void SetTokens(std::vector<std::string> tokens) { tokens_ = std::move(tokens); }

    // Path references name objects from a template's root ("" is the root, "Body/Flag" a
    // descendant) or, in a scene, from its root objects ("Camera", "Camera/Lens").
    void SetTemplateRoot(GameObject* root);
    void SetSceneRoots(std::vector<GameObject*> roots);

    [[noreturn]] void Fail(const std::string& expected) const;
    [[noreturn]] void Fail(const std::string& expected, const Json& found) const;
    [[noreturn]] void FailDescribed(const std::string& expected, const std::string& found) const;

    // null, {"path": "...", "component": n} or {"asset": "..."}; the path already resolved.
    Reference ReadReference(const Json& in, bool allowPath, bool allowAsset);
    // The template at a resource path (loading it when needed); fails here when there is none.
    GameObject* LoadTemplate(const std::string& path);
    // The data asset of the given class at a resource path; fails here when there is none.
    void* LoadData(std::type_index type, const std::string& path);

    // A short text of a JSON value for error messages.
    static std::string Describe(const Json& value);

    // The rules of `type` over `object`, to run at the place being read now once the whole file
    // is read, when every reference in it can be followed.
    void DeferCheck(const TypeInfo& type, const void* object);
    // Runs the checks deferred so far, in the order they were deferred.
    void RunChecks();
    // Where the fields of a component of this file are, for At.
    void NotePlace(const Component& component, std::vector<std::string> tokens);

  private:
    struct Deferred {
        const TypeInfo* type;
        const void* object;
        std::vector<std::string> tokens;
    };

    GameObject* ResolvePath(const std::string& path);

    std::string file_;
    const ComponentRegistry& registry_;
    Resources* resources_;
    std::vector<std::string> tokens_;
    bool scene_ = false;
    std::vector<GameObject*> roots_;
    std::vector<Deferred> deferred_;
    std::unordered_map<const Component*, std::vector<std::string>> places_;
};

}  // namespace engine
