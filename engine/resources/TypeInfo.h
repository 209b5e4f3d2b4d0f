#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/resources/FieldInfo.h"
#include "engine/resources/Json.h"

namespace engine {

class Component;

// A class known to the ComponentRegistry: a component (made by a factory and attached to
// objects) or a data class (a data asset or a record nested in another class), with the
// fields that asset files author.
class TypeInfo {
  public:
    enum class Kind { Component, Data };
    using ComponentFactory = std::function<std::unique_ptr<Component>()>;
    using DataFactory = std::function<std::shared_ptr<void>()>;
    // The component as its registered class, which is what the field accessors take.
    using ComponentCast = void* (*)(Component&);
    // A rule over a whole object read from a file (the object as its registered class); it
    // throws through the context where the object breaks it.
    using Check = std::function<void(const void* object, ReadContext& context)>;

    // A component type.
    TypeInfo(std::string name, std::type_index type, std::vector<FieldInfo> fields,
             ComponentFactory factory, ComponentCast cast, std::vector<Check> checks = {});
    // A data class.
    TypeInfo(std::string name, std::type_index type, std::vector<FieldInfo> fields,
             DataFactory factory, std::vector<Check> checks = {});

    const std::string& Name() const { return name_; }
    Kind GetKind() const { return kind_; }
    std::type_index Type() const { return type_; }
    const std::vector<FieldInfo>& Fields() const { return fields_; }
    const FieldInfo* FindField(std::string_view name) const;

    std::unique_ptr<Component> CreateComponent() const;
    // A new default object of the data class, owned by the pointer.
    std::shared_ptr<void> CreateData() const;
    void* Self(Component& component) const { return cast_(component); }
    const void* Self(const Component& component) const {
        return cast_(const_cast<Component&>(component));
    }

    // Fills the authored fields from a JSON object; fields it does not name keep their value.
    // The class's rules over the whole object wait in the context for the end of the file.
    void ReadFields(const Json& in, void* object, ReadContext& context) const;
    bool HasChecks() const { return !checks_.empty(); }
    // The class's rules over the whole object.
    void CheckObject(const void* object, ReadContext& context) const;
    // Every authored field, in registration order.
    Json WriteFields(const void* object, WriteContext& context) const;
    void CopyFields(const void* from, void* to, CopyContext& context) const;

  private:
    std::string FieldList() const;

    std::string name_;
    Kind kind_;
    std::type_index type_;
    std::vector<FieldInfo> fields_;
    std::vector<Check> checks_;
    ComponentFactory componentFactory_;
    ComponentCast cast_ = nullptr;
    DataFactory dataFactory_;
};

}  // namespace engine
