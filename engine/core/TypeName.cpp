#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string TypeName(std::type_index type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string ShortTypeName(std::type_index type) {
    const std::string full = TypeName(type);
    // Only the qualifiers before the first template bracket belong to the type itself.
    const std::size_t bracket = full.find('<');
    const std::size_t colons = full.rfind("::", bracket == std::string::npos ? full.npos : bracket);
    return colons == std::string::npos ? full : full.substr(colons + 2);
}

}  // namespace engine
