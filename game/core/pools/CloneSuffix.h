#pragma once

#include <string>
#include <string_view>

namespace Project_Valdrum {

// Instances made from a template are named "<template>(Clone)"; pools compare names without it.
class CloneSuffix {
  public:
    static constexpr std::string_view SUFFIX = "(Clone)";

    // The name with every occurrence of the suffix taken out.
    static std::string Remove(std::string_view name) {
        std::string out;
        out.reserve(name.size());
        for (std::size_t at = 0; at < name.size();) {
            if (name.substr(at, SUFFIX.size()) == SUFFIX) {
                at += SUFFIX.size();
            } else {
                out.push_back(name[at++]);
            }
        }
        return out;
    }
};

}  // namespace Project_Valdrum
