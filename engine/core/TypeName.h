#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {

// The readable name of a type, "Project_Valdrum::SessionManager", for messages.
std::string TypeName(std::type_index type);
// The same without namespaces, "SessionManager": the default name of an object made for it.
std::string ShortTypeName(std::type_index type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}
template <class T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace engine
