#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/resources/EnumInfo.h"
#include "engine/resources/TypeBuilder.h"
#include "engine/resources/TypeInfo.h"
#include "engine/scene/Component.h"

namespace engine {

// The classes that asset files can name, one registration each: components (made by a factory
// and attached to objects), data classes (data assets and records nested in other classes)
// and enumerations (by their value names). One per runtime, as a service:
//
//   auto& registry = runtime.Service<engine::ComponentRegistry>();
//   registry.RegisterEnum<OwnerTypes>("OwnerTypes", {{OwnerTypes::Neutral, "Neutral"}, ...});
//   registry.RegisterData<UnitType>("UnitType");        // fields from UnitType::Describe
//   registry.RegisterComponent<Tower>("Tower");
//
// A class describes its authored fields in `static void Describe(engine::TypeBuilder<T>&)`;
// a class without one has no authored fields. A describer can also be passed in.
class ComponentRegistry {
  public:
    template <class T>
    void RegisterComponent(std::string name) {
        RegisterComponent<T>(std::move(name), [](TypeBuilder<T>& b) { DescribeOf<T>(b); });
    }
    template <class T, class Describer>
    void RegisterComponent(std::string name, Describer&& describe) {
        static_assert(std::is_base_of_v<Component, T>,
                      "a component derives from engine::Component");
        static_assert(!std::is_abstract_v<T> && std::is_default_constructible_v<T>,
                      "a registered component is made by its default constructor");
        std::vector<FieldInfo> fields;
        std::vector<TypeInfo::Check> checks;
        TypeBuilder<T> builder(name, fields, checks);
        describe(builder);
        Add(std::make_unique<TypeInfo>(
            std::move(name), typeid(T), std::move(fields),
            [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
            [](Component& c) -> void* { return static_cast<T*>(&c); }, std::move(checks)));
    }

    template <class T>
    void RegisterData(std::string name) {
        RegisterData<T>(std::move(name), [](TypeBuilder<T>& b) { DescribeOf<T>(b); });
    }
    template <class T, class Describer>
    void RegisterData(std::string name, Describer&& describe) {
        static_assert(std::is_class_v<T> && !std::is_base_of_v<Component, T>,
                      "components are registered with RegisterComponent");
        static_assert(std::is_default_constructible_v<T>,
                      "a data class needs a default constructor");
        std::vector<FieldInfo> fields;
        std::vector<TypeInfo::Check> checks;
        TypeBuilder<T> builder(name, fields, checks);
        describe(builder);
        Add(std::make_unique<TypeInfo>(
            std::move(name), typeid(T), std::move(fields),
            [] { return std::shared_ptr<void>(std::make_shared<T>()); }, std::move(checks)));
    }

    template <class E>
    void RegisterEnum(std::string name, std::vector<std::pair<E, std::string>> values) {
        static_assert(std::is_enum_v<E>);
        std::vector<std::pair<std::int64_t, std::string>> named;
        for (auto& [value, valueName] : values) {
            named.emplace_back(static_cast<std::int64_t>(value), std::move(valueName));
        }
        AddEnum(typeid(E), std::make_unique<EnumInfo>(std::move(name), std::move(named)));
    }

    // None when nothing of that name or class is registered.
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const EnumInfo* FindEnum(std::type_index type) const;
    // As Find, but a class that is not registered is an InvalidOperationException.
    const TypeInfo& GetComponent(std::type_index type) const;
    const TypeInfo& GetData(std::type_index type) const;
    const EnumInfo& GetEnum(std::type_index type) const;

    // The registered name of a class or enumeration, or else its C++ name.
    std::string NameOf(std::type_index type) const;
    static std::string CppName(std::type_index type);

  private:
    template <class T>
    static void DescribeOf(TypeBuilder<T>& b) {
        if constexpr (requires { T::Describe(b); }) {
            T::Describe(b);
        } else {
            static_assert(
                !requires { &T::Describe; },
                "T::Describe is inherited: give the class its own Describe that starts "
                "with b.Base<TheBase>()");
        }
    }

    void Add(std::unique_ptr<TypeInfo> info);
    void AddEnum(std::type_index type, std::unique_ptr<EnumInfo> info);

    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
    std::unordered_map<std::string, const TypeInfo*> byName_;
    std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>> enums_;
};

}  // namespace engine
