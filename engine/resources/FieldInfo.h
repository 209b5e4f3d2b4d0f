#pragma once

#include <functional>
#include <string>

#include "engine/resources/Json.h"

namespace engine {

class CopyContext;
class ReadContext;
class WriteContext;

// One authored field of a registered class: its name in asset files and how to read, write and
// copy it. The owner pointer is the object as its registered class.
struct FieldInfo {
    std::string name;
    std::function<void(const Json& in, void* owner, ReadContext& context)> read;
    std::function<Json(const void* owner, WriteContext& context)> write;
    std::function<void(const void* from, void* to, CopyContext& context)> copy;
};

}  // namespace engine
