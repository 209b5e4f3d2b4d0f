/*
 * Converts field values to and from JSON and copies them between cloned objects, with the codec
 * chosen at compile time from the field's type. Vectors and optionals recurse into the codec of
 * their element, and nested records go back through TypeInfo to the codecs of their own fields.
 * Pointers and WeakRefs share ReferenceCodec, which has the context resolve, name or map the
 * target. A Read that meets unfit input calls the context's Fail, and the lines after such a call
 * rely on it not returning.
 */
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/InvalidOperationException.h"
#include "engine/core/WeakRef.h"
#include "engine/resources/CopyContext.h"
#include "engine/resources/EnumInfo.h"
#include "engine/resources/Json.h"
#include "engine/resources/ReadContext.h"
#include "engine/resources/TypeInfo.h"
#include "engine/resources/WriteContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// How one kind of field value is read from JSON, written back and copied when a tree is
// cloned. A new kind of value is a new specialisation with the same three functions.
//
// The primary template serves nested data records: classes registered as data, read from a
// JSON object of their fields.
template <class V>
struct ValueCodec {
    // Types without a specialisation land here, so an unsigned or long field stops the build with
    // this message. A class that is not registered still compiles, and is left to the DataType
    // lookup at run time.
    static_assert(std::is_class_v<V> && std::is_default_constructible_v<V>,
                  "this kind of field cannot be authored: use bool, int, float, double, "
                  "std::string, a registered enumeration, glm::vec2/3/4, engine::Color, "
                  "std::vector, std::optional, a registered data class, or a pointer or WeakRef");
    // Reads into the value as it stands, so nested fields that the JSON leaves out keep what the
    // owner's constructor gave them.
    static void Read(const Json& in, V& out, ReadContext& context) {
        context.DataType(typeid(V)).ReadFields(in, &out, context);
    }
    static Json Write(const V& value, WriteContext& context) {
        return context.DataType(typeid(V)).WriteFields(&value, context);
    }
    static void Copy(const V& from, V& to, CopyContext& context) {
        context.DataType(typeid(V)).CopyFields(&from, &to, context);
    }
};

// Numbers written so that a float reads back as the same float: 0.3f is written as 0.3.
inline Json FloatToJson(float value) {
    // Without a precision, to_chars gives the shortest text that parses back to the same float.
    // That takes at most 15 characters, as in -1.17549435e-38, so the buffer cannot run out and
    // the error code needs no test.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    // Parsing the text gives the double nearest to the short decimal. Widening 0.3f directly would
    // put 0.30000001192092896 in the file instead of 0.3.
    return Json(std::stod(std::string(text, result.ptr)));
}

template <>
struct ValueCodec<bool> {
    static void Read(const Json& in, bool& out, ReadContext& context) {
        // Numbers are refused, so 0 and 1 do not stand for false and true.
        if (!in.is_boolean()) {
            context.Fail("true or false", in);
        }
        out = in.get<bool>();
    }
    static Json Write(const bool& value, WriteContext&) { return value; }
    static void Copy(const bool& from, bool& to, CopyContext&) { to = from; }
};

template <>
struct ValueCodec<int> {
    static void Read(const Json& in, int& out, ReadContext& context) {
        // A number written with a fraction is held as floating point, so 3.0 is refused as well as
        // 3.5.
        if (!in.is_number_integer()) {
            context.Fail("an integer", in);
        }
        // The parser holds non-negative integers as unsigned, and these are compared as unsigned:
        // taken as int64, 18446744073709551615 would turn into -1 and pass. Both limits are
        // inclusive, so 2147483647 and -2147483648 fit and 2147483648 does not.
        const bool fits = in.is_number_unsigned()
                              ? in.get<std::uint64_t>() <=
                                    static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                              : in.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                    in.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) {
            context.Fail("an integer of 32 bits", in);
        }
        out = in.get<int>();
    }
    static Json Write(const int& value, WriteContext&) { return value; }
    static void Copy(const int& from, int& to, CopyContext&) { to = from; }
};

template <>
struct ValueCodec<float> {
    static void Read(const Json& in, float& out, ReadContext& context) {
        // Integers count as numbers too, so 2 is read as 2.0.
        if (!in.is_number()) {
            context.Fail("a number", in);
        }
        const double value = in.get<double>();
        // Tested before the cast, because converting a double outside the range of float is
        // undefined. The negated comparison also turns away NaN, which fails every ordering test.
        // 1e39 is refused, while 1e-50 passes and becomes 0.
        if (!(std::fabs(value) <= std::numeric_limits<float>::max())) {
            context.Fail("a number in the range of a float", in);
        }
        out = static_cast<float>(value);
    }
    static Json Write(const float& value, WriteContext&) { return FloatToJson(value); }
    static void Copy(const float& from, float& to, CopyContext&) { to = from; }
};

template <>
struct ValueCodec<double> {
    static void Read(const Json& in, double& out, ReadContext& context) {
        if (!in.is_number()) {
            context.Fail("a number", in);
        }
        // No range test as in the float codec, since nothing is narrowed; an integer beyond 2^53
        // may be rounded.
        out = in.get<double>();
    }
    static Json Write(const double& value, WriteContext&) { return value; }
    static void Copy(const double& from, double& to, CopyContext&) { to = from; }
};

template <>
struct ValueCodec<std::string> {
    static void Read(const Json& in, std::string& out, ReadContext& context) {
        if (!in.is_string()) {
            context.Fail("a string", in);
        }
        out = in.get<std::string>();
    }
    static Json Write(const std::string& value, WriteContext&) { return value; }
    static void Copy(const std::string& from, std::string& to, CopyContext&) { to = from; }
};

// Enumerations by their registered value names.
template <class E>
requires std::is_enum_v<E>
struct ValueCodec<E> {
    static void Read(const Json& in, E& out, ReadContext& context) {
        const EnumInfo& info = context.Enum(typeid(E));
        // Stays empty both for JSON that is not a string and for an unregistered name, so the two
        // cases share one message. A number is refused even if it equals one of the values.
        std::optional<std::int64_t> value;
        if (in.is_string()) {
            value = info.ValueOf(in.get_ref<const std::string&>());
        }
        if (!value) {
            context.Fail("one of " + info.NameList(), in);
        }
        out = static_cast<E>(*value);
    }
    static Json Write(const E& value, WriteContext& context) {
        const EnumInfo& info = context.Enum(typeid(E));
        const std::string* name = info.NameOf(static_cast<std::int64_t>(value));
        // Read accepts names alone, so a value without one could not be loaded again; writing its
        // number would only move the failure to the next load.
        if (!name) {
            throw InvalidOperationException("The value " +
                                            std::to_string(static_cast<std::int64_t>(value)) +
                                            " of " + info.Name() + " has no registered name");
        }
        return *name;
    }
    static void Copy(const E& from, E& to, CopyContext&) { to = from; }
};

// Vectors as arrays of numbers: [x, y, z].
template <glm::length_t L, glm::qualifier Q>
struct ValueCodec<glm::vec<L, float, Q>> {
    using Vec = glm::vec<L, float, Q>;
    static void Read(const Json& in, Vec& out, ReadContext& context) {
        const std::string expected = "an array of " + std::to_string(L) + " numbers";
        // The size has to match exactly: [1, 2] for a vec3 fails instead of leaving z as it was.
        if (!in.is_array() || in.size() != static_cast<std::size_t>(L)) {
            context.Fail(expected, in);
        }
        for (glm::length_t i = 0; i < L; ++i) {
            ReadContext::Scope scope(context, static_cast<std::size_t>(i));
            // Going through the float codec brings its range test along, and the scope places a
            // failure at the index of the component.
            ValueCodec<float>::Read(in[static_cast<std::size_t>(i)], out[i], context);
        }
    }
    static Json Write(const Vec& value, WriteContext&) {
        Json out = Json::array();
        for (glm::length_t i = 0; i < L; ++i) {
            out.push_back(FloatToJson(value[i]));
        }
        return out;
    }
    static void Copy(const Vec& from, Vec& to, CopyContext&) { to = from; }
};

// Colours as [r, g, b, a], each in 0..1.
template <>
struct ValueCodec<Color> {
    static void Read(const Json& in, Color& out, ReadContext& context) {
        if (!in.is_array() || in.size() != 4) {
            context.Fail("a colour [r, g, b, a] of four numbers in 0..1", in);
        }
        // Pointers in file order let one loop fill the four named members; alpha has to be given
        // like the others.
        float* channels[] = {&out.r, &out.g, &out.b, &out.a};
        for (std::size_t i = 0; i < 4; ++i) {
            ReadContext::Scope scope(context, i);
            // The bounds are inclusive and compared as double, before narrowing. 1.00000000001 is
            // therefore refused, although it would round to 1.0f.
            if (!in[i].is_number() || in[i].get<double>() < 0.0 || in[i].get<double>() > 1.0) {
                context.Fail("a number in 0..1", in[i]);
            }
            *channels[i] = in[i].get<float>();
        }
    }
    static Json Write(const Color& value, WriteContext&) {
        return Json::array({FloatToJson(value.r), FloatToJson(value.g), FloatToJson(value.b),
                            FloatToJson(value.a)});
    }
    static void Copy(const Color& from, Color& to, CopyContext&) { to = from; }
};

template <class V>
struct ValueCodec<std::vector<V>> {
    static void Read(const Json& in, std::vector<V>& out, ReadContext& context) {
        if (!in.is_array()) {
            context.Fail("an array", in);
        }
        // The list in the file replaces the one already there. Clearing first makes resize build
        // fresh elements, so a record that names few of its fields gets the defaults of V and not
        // leftovers from an older element.
        out.clear();
        // Sized once, before the elements are read. Reading a record can queue a check with its
        // address, and growing the vector item by item would move elements already read.
        out.resize(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            ReadContext::Scope scope(context, i);
            // std::vector<bool> packs its items and has no bool& to give to Read, so each goes
            // through a local.
            if constexpr (std::is_same_v<V, bool>) {
                bool item = false;
                ValueCodec<bool>::Read(in[i], item, context);
                out[i] = item;
            } else {
                ValueCodec<V>::Read(in[i], out[i], context);
            }
        }
    }
    static Json Write(const std::vector<V>& value, WriteContext& context) {
        Json out = Json::array();
        for (std::size_t i = 0; i < value.size(); ++i) {
            if constexpr (std::is_same_v<V, bool>) {
                out.push_back(static_cast<bool>(value[i]));
            } else {
                out.push_back(ValueCodec<V>::Write(value[i], context));
            }
        }
        return out;
    }
    static void Copy(const std::vector<V>& from, std::vector<V>& to, CopyContext& context) {
        if constexpr (std::is_same_v<V, bool>) {
            // Bools hold no references to map, so plain assignment is enough.
            to = from;
        } else {
            // Elements are rebuilt and then filled by their codec instead of assigned, so that
            // pointers inside them pass through the context's mapping. In a record, members that
            // are not authored fields start from their defaults.
            to.clear();
            to.resize(from.size());
            for (std::size_t i = 0; i < from.size(); ++i) {
                ValueCodec<V>::Copy(from[i], to[i], context);
            }
        }
    }
};

// An optional value: null for none.
template <class V>
struct ValueCodec<std::optional<V>> {
    static void Read(const Json& in, std::optional<V>& out, ReadContext& context) {
        // Tested before V's codec is asked, so null means no value even where V is a pointer,
        // whose Write also gives null.
        if (in.is_null()) {
            out.reset();
            return;
        }
        // Drops an earlier value, so a record starts from V's defaults. The value is built in
        // place and then read, which gives a queued check the address the value will keep.
        out.emplace();
        ValueCodec<V>::Read(in, *out, context);
    }
    static Json Write(const std::optional<V>& value, WriteContext& context) {
        // The explicit Json gives both branches of the conditional the same type.
        return value ? ValueCodec<V>::Write(*value, context) : Json(nullptr);
    }
    static void Copy(const std::optional<V>& from, std::optional<V>& to, CopyContext& context) {
        if (!from) {
            to.reset();
            return;
        }
        // As with vectors, the value is built anew and filled by its codec, so references inside
        // it are mapped and not merely assigned.
        to.emplace();
        ValueCodec<V>::Copy(*from, *to, context);
    }
};

// What a pointer field can point at: an object, a component or a transform of the same tree
// (by path, moved to the copies on cloning), another template or a component on its root, or
// a data asset (by resource path, shared).
template <class T>
struct ReferenceCodec {
    static T* Read(const Json& in, ReadContext& context) {
        using Kind = ReadContext::Reference::Kind;
        if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Transform>) {
            constexpr bool isObject = std::is_same_v<T, GameObject>;
            const ReadContext::Reference ref = context.ReadReference(in, true, isObject);
            if (ref.kind == Kind::None) {
                return nullptr;
            }
            // A negative index means that none was given. An index is refused here because the
            // field wants the object or its transform, not a component on it.
            if (ref.component >= 0) {
                ReadContext::Scope scope(context, "component");
                context.FailDescribed("no \"component\" in a reference to an object",
                                      "a component index");
            }
            GameObject* object =
                ref.kind == Kind::Path ? ref.object : context.LoadTemplate(ref.asset);
            if constexpr (isObject) {
                return object;
            } else {
                return &object->GetTransform();
            }
        } else if constexpr (std::is_base_of_v<Component, T>) {
            const ReadContext::Reference ref = context.ReadReference(in, true, true);
            if (ref.kind == Kind::None) {
                return nullptr;
            }
            GameObject* object =
                ref.kind == Kind::Path ? ref.object : context.LoadTemplate(ref.asset);
            const std::string wanted = context.NameOf(typeid(T));
            // An index picks one exact component, which is how a file tells apart two of the same
            // type on one object. Without an index, GetComponent<T> decides.
            if (ref.component >= 0) {
                // The dynamic_cast also accepts a component of a class derived from T, and gives
                // null for an unrelated type.
                T* chosen = dynamic_cast<T*>(
                    object->Components()[static_cast<std::size_t>(ref.component)].get());
                if (!chosen) {
                    ReadContext::Scope scope(context, "component");
                    context.FailDescribed("the index of a " + wanted + " component",
                                          "a component of another type");
                }
                return chosen;
            }
            T* component = object->GetComponent<T>();
            if (!component) {
                context.FailDescribed("a reference to an object that carries a " + wanted,
                                      "'" + object->Name() + "', which carries none");
            }
            return component;
        } else {
            static_assert(std::is_class_v<T>, "pointers to plain values cannot be authored");
            const ReadContext::Reference ref = context.ReadReference(in, false, true);
            if (ref.kind == Kind::None) {
                return nullptr;
            }
            // The cast has no check of its own: it relies on LoadData returning an object of the
            // type asked for with typeid(T).
            return static_cast<T*>(context.LoadData(typeid(T), ref.asset));
        }
    }

    static Json Write(const T* value, WriteContext& context) {
        if (!value) {
            return nullptr;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            return context.ObjectReference(*value, -1, true);
        } else if constexpr (std::is_same_v<T, Transform>) {
            // The false rules out the asset form, so a transform outside the written tree makes
            // ObjectReference throw.
            return context.ObjectReference(value->gameObject(), -1, false);
        } else if constexpr (std::is_base_of_v<Component, T>) {
            const GameObject& object = value->gameObject();
            int index = -1;
            // The index is written just where Read would otherwise pick another component. With
            // components of type T at 1 and 3, and GetComponent<T> giving the one at 1, a pointer
            // to that one is written without an index and a pointer to the other with "component":
            // 3.
            if (object.GetComponent<T>() != value) {
                const auto& components = object.Components();
                for (std::size_t i = 0; i < components.size(); ++i) {
                    if (components[i].get() == value) {
                        index = static_cast<int>(i);
                    }
                }
            }
            // ObjectReference refuses the asset form once an index is set. A component on another
            // template can thus be referenced only if it is the one GetComponent<T> finds there.
            return context.ObjectReference(object, index, true);
        } else {
            return context.DataReference(value);
        }
    }

    // Gives the pointer that the clone should hold for a pointer held by the source.
    static T* Map(T* value, CopyContext& context) {
        if (!value) {
            return nullptr;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            return context.Map(value);
        } else if constexpr (std::is_same_v<T, Transform>) {
            // The transform is reached through its object: the object is mapped, and the transform
            // of the result is taken.
            return &context.Map(&value->gameObject())->GetTransform();
        } else if constexpr (std::is_base_of_v<Component, T>) {
            // The context maps components as plain Component pointers, so the result has to be
            // cast back to T.
            return dynamic_cast<T*>(context.Map(static_cast<Component*>(value)));
        } else {
            return value;
        }
    }
};

// Const is stripped from the target, so fields of type T* and const T* share one ReferenceCodec.
template <class T>
struct ValueCodec<T*> {
    using Target = std::remove_const_t<T>;
    static void Read(const Json& in, T*& out, ReadContext& context) {
        out = ReferenceCodec<Target>::Read(in, context);
    }
    static Json Write(T* const& value, WriteContext& context) {
        return ReferenceCodec<Target>::Write(value, context);
    }
    static void Copy(T* const& from, T*& to, CopyContext& context) {
        // The const is cast away because Map takes a plain pointer; assigning to a const T* field
        // adds it back.
        to = ReferenceCodec<Target>::Map(const_cast<Target*>(from), context);
    }
};

// Follows the same rules as a pointer field, but goes through Get and Reset, so the field stays a
// WeakRef to the target. When Get gives null, null is written, as for an unset pointer.
template <class T>
struct ValueCodec<WeakRef<T>> {
    static void Read(const Json& in, WeakRef<T>& out, ReadContext& context) {
        out.Reset(ReferenceCodec<T>::Read(in, context));
    }
    static Json Write(const WeakRef<T>& value, WriteContext& context) {
        return ReferenceCodec<T>::Write(value.Get(), context);
    }
    static void Copy(const WeakRef<T>& from, WeakRef<T>& to, CopyContext& context) {
        to.Reset(ReferenceCodec<T>::Map(from.Get(), context));
    }
};

}  // namespace engine
