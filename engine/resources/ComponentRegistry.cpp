/*
 * Stores one description per registered class or enumeration and finds it by C++ type or, for
 * classes, also by registered name. byType_ owns the TypeInfo objects and byName_ points at the
 * same ones, so the two maps must change together. The Find methods return null on a miss, and the
 * Get methods build on them but throw instead.
 */
#include "engine/resources/ComponentRegistry.h"

#include "engine/core/DuplicateKeyException.h"
#include "engine/core/InvalidOperationException.h"
#include "engine/core/TypeName.h"

namespace engine {

void ComponentRegistry::Add(std::unique_ptr<TypeInfo> info) {
    // Both checks come before either map is touched, so a rejected class leaves the registry
    // unchanged.
    if (byName_.count(info->Name())) {
        throw DuplicateKeyException("A class named '" + info->Name() + "' is already registered");
    }
    if (byType_.count(info->Type())) {
        // NameOf finds the earlier registration: adding Mesh again as "Mesh2" reports that it is
        // already registered as 'Mesh'.
        throw DuplicateKeyException("The class " + CppName(info->Type()) +
                                    " is already registered as '" + NameOf(info->Type()) + "'");
    }
    // This raw pointer stays valid after the move below, because moving a unique_ptr hands over
    // the object without relocating it.
    byName_[info->Name()] = info.get();
    const std::type_index type = info->Type();
    byType_[type] = std::move(info);
}

void ComponentRegistry::AddEnum(std::type_index type, std::unique_ptr<EnumInfo> info) {
    if (enums_.count(type)) {
        throw DuplicateKeyException("The enumeration " + CppName(type) + " is already registered");
    }
    enums_[type] = std::move(info);
}

const TypeInfo* ComponentRegistry::Find(std::string_view name) const {
    // The map is keyed by std::string, so the view is copied for the lookup.
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second.get();
}

const EnumInfo* ComponentRegistry::FindEnum(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : it->second.get();
}

const TypeInfo& ComponentRegistry::GetComponent(std::type_index type) const {
    const TypeInfo* info = Find(type);
    // A type registered as data is refused too, with the same message as an unregistered one.
    if (!info || info->GetKind() != TypeInfo::Kind::Component) {
        throw InvalidOperationException("The component type " + CppName(type) +
                                        " is not registered in the ComponentRegistry");
    }
    return *info;
}

const TypeInfo& ComponentRegistry::GetData(std::type_index type) const {
    const TypeInfo* info = Find(type);
    // The reverse of GetComponent: a registered component is refused here.
    if (!info || info->GetKind() != TypeInfo::Kind::Data) {
        throw InvalidOperationException("The data class " + CppName(type) +
                                        " is not registered in the ComponentRegistry");
    }
    return *info;
}

const EnumInfo& ComponentRegistry::GetEnum(std::type_index type) const {
    const EnumInfo* info = FindEnum(type);
    if (!info) {
        throw InvalidOperationException("The enumeration " + CppName(type) +
                                        " is not registered in the ComponentRegistry");
    }
    return *info;
}

std::string ComponentRegistry::NameOf(std::type_index type) const {
    if (const TypeInfo* info = Find(type)) {
        return info->Name();
    }
    if (const EnumInfo* info = FindEnum(type)) {
        return info->Name();
    }
    return CppName(type);
}

std::string ComponentRegistry::CppName(std::type_index type) {
    return TypeName(type);
}

}  // namespace engine
