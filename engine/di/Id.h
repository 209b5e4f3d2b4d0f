#pragma once

#include <string_view>
#include <type_traits>

#include "engine/di/FixedString.h"

namespace engine {

// An injection point that asks for the binding of T under an id:
//   void Construct(engine::Id<"ID_GAME_CAMERA", Camera> camera, MeshArrow* arrow);
// Reads like the pointer it holds; none when nothing is bound under the id.
template <FixedString Name, class T>
class Id {
  public:
    using Target = T;
    static constexpr std::string_view IdName() { return Name.View(); }

    Id(T* target = nullptr) : target_(target) {}

    T* Get() const { return target_; }
    operator T*() const { return target_; }
    T* operator->() const { return target_; }
    explicit operator bool() const { return target_ != nullptr; }

  private:
    T* target_;
};

template <class P>
struct IsId : std::false_type {};
template <FixedString Name, class T>
struct IsId<Id<Name, T>> : std::true_type {};

// What a container can hand to an injection method or constructor: a pointer to a class,
// or an Id of one.
template <class P>
concept InjectableParameter =
    (std::is_pointer_v<P> && std::is_class_v<std::remove_pointer_t<P>>) || IsId<P>::value;

}  // namespace engine
