#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Valdrum::Tools {

// The order of the code's folders, read from tools/layers.txt, and the check that every
// #include of a source tree goes down that order: a file includes its own folder and folders
// of lower lines only; folders that share a line are neighbours and include neither.
class LayerRules {
  public:
    struct Problem {
        std::string file;  // relative to the root, with the line: "game/ai/X.cpp:12"
        std::string what;
    };

    // One layer a line, lowest first, folders separated by spaces; '#' starts a comment.
    // Fails with std::runtime_error naming the line of a folder listed twice.
    static LayerRules Parse(const std::string& text);

    // Every .h and .cpp under the given top folders of root (engine, game, app, tools).
    std::vector<Problem> Check(const std::filesystem::path& root,
                               const std::vector<std::string>& tops) const;

    // The layer of a folder, -1 when it is in none.
    int LayerOf(const std::string& folder) const;

  private:
    std::map<std::string, int> layerOf_;
};

}  // namespace Valdrum::Tools
