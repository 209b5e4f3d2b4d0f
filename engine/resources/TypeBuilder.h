#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ArgumentException.h"
#include "engine/resources/FieldInfo.h"
#include "engine/resources/FieldRule.h"
#include "engine/resources/TypeInfo.h"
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
// A field can carry a rule its value must keep (FieldRule), and a class checks what its fields
// must be together with Check, once the whole file is read.
template <class T>
class TypeBuilder {
  public:
    TypeBuilder(std::string typeName, std::vector<FieldInfo>& fields,
                std::vector<TypeInfo::Check>& checks)
        : typeName_(std::move(typeName)), fields_(fields), checks_(checks) {}

    template <class V, class C>
    TypeBuilder& Field(std::string name, V C::*member) {
        return Field(std::move(name), member, FieldRule<V>{});
    }

    // A field whose value must keep `rule`; one that does not stops the load at the field.
    template <class V, class C>
    TypeBuilder& Field(std::string name, V C::*member, FieldRule<V> rule) {
        static_assert(std::is_base_of_v<C, T>, "the field belongs to another class");
        static_assert(!std::is_function_v<V>, "a field, not a member function");
        static_assert(!std::is_const_v<V>, "an authored field cannot be const");
        FieldInfo field;
        field.name = std::move(name);
        field.read = [member, rule = std::move(rule)](const Json& in, void* owner,
                                                      ReadContext& context) {
            V& value = static_cast<T*>(owner)->*member;
            ValueCodec<V>::Read(in, value, context);
            if (rule.holds && !rule.holds(value)) {
                context.Fail(rule.expected, in);
            }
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

    // A rule over the whole object, run once every field of its file is read (so references
    // to other objects of the file see them whole): it throws through context.Fail... where
    // the object cannot be played, with a Scope on the field at fault.
    TypeBuilder& Check(std::function<void(const T&, ReadContext&)> check) {
        checks_.push_back([check = std::move(check)](const void* object, ReadContext& context) {
            check(*static_cast<const T*>(object), context);
        });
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
        std::vector<TypeInfo::Check> baseChecks;
        TypeBuilder<B> base(typeName_, baseFields, baseChecks);
        describe(base);
        for (TypeInfo::Check& inner : baseChecks) {
            checks_.push_back([check = std::move(inner)](const void* object, ReadContext& context) {
                check(static_cast<const B*>(static_cast<const T*>(object)), context);
            });
        }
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
    std::vector<TypeInfo::Check>& checks_;
};

}  // namespace engine
