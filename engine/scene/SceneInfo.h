#pragma once

#include <string>

namespace engine {

// One entry of the build list: a scene's name and the resource path of its template.
struct SceneInfo {
    std::string name;
    std::string path;
};

}  // namespace engine
