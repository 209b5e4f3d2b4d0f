/*
 * Answers a copy's type lookups from the registry the context holds.
 */
#include "engine/resources/CopyContext.h"

#include "engine/resources/ComponentRegistry.h"

namespace engine {

const TypeInfo& CopyContext::DataType(std::type_index type) const {
    return registry_.GetData(type);
}

}  // namespace engine
