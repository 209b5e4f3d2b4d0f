#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ArgumentException.h"
#include "engine/resources/FieldInfo.h"
#include "engine/resources/ValueCodec.h"

namespace engine {

// Collects the authored fields of class T. A class describes itself in a static function, so
// that its private fields can be reached:
//
//   static void Describe(engine::TypeBuilder<UnitType>& b) {
//       b.Field("bonusType", &UnitType::bonusType).Field("_initialCount",
//       &UnitType::_initialCount);
//   }
//
// A derived class names its base first: b.Base<ControlPoint>() takes ControlPoint::Describe.
template <class T>
class TypeBuilder {
  public:
    TypeBuilder(std::string typeName, std::vector<FieldInfo>& fields)
        : typeName_(std::move(typeName)), fields_(fields) {}

    template <class V, class C>
    TypeBuilder& Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field belongs to another class");
        static_assert(!std::is_function_v<V>, "a field, not a member function");
        static_assert(!std::is_const_v<V>, "an authored field cannot be const");
        FieldInfo field;
        field.name = std::move(name);
        field.read = [member](const Json& in, void* owner, ReadContext& context) {
            ValueCodec<V>::Read(in, static_cast<T*>(owner)->*member, context);
        };
        field.write = [member](const void* owner, WriteContext& context) {
            return ValueCodec<V>::Write(static_cast<const T*>(owner)->*member, context);
        };
        field.copy = [member](const void* from, void* to, CopyContext& context) {
            ValueCodec<V>::Copy(static_cast<const T*>(from)->*member, static_cast<T*>(to)->*member,
                                context);
        };
        Add(std::move(field));
        return *this;
    }

    // The fields of base class B, as B::Describe gives them.
    template <class B>
    TypeBuilder& Base() {
        return Base<B>([](TypeBuilder<B>& b) { B::Describe(b); });
    }

    template <class B, class Describer>
    TypeBuilder& Base(Describer&& describe) {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "B must be a base of T");
        std::vector<FieldInfo> baseFields;
        TypeBuilder<B> base(typeName_, baseFields);
        describe(base);
        for (FieldInfo& inner : baseFields) {
            FieldInfo field;
            field.name = inner.name;
            field.read = [read = std::move(inner.read)](const Json& in, void* owner,
                                                        ReadContext& context) {
                read(in, static_cast<B*>(static_cast<T*>(owner)), context);
            };
            field.write = [write = std::move(inner.write)](const void* owner,
                                                           WriteContext& context) {
                return write(static_cast<const B*>(static_cast<const T*>(owner)), context);
            };
            field.copy = [copy = std::move(inner.copy)](const void* from, void* to,
                                                        CopyContext& context) {
                copy(static_cast<const B*>(static_cast<const T*>(from)),
                     static_cast<B*>(static_cast<T*>(to)), context);
            };
            Add(std::move(field));
        }
        return *this;
    }

  private:
    void Add(FieldInfo field) {
        for (const FieldInfo& existing : fields_) {
            if (existing.name == field.name) {
                throw ArgumentException(typeName_ + " already has a field named '" + field.name +
                                        "'");
            }
        }
        fields_.push_back(std::move(field));
    }

    std::string typeName_;
    std::vector<FieldInfo>& fields_;
};

}  // namespace engine
