/*
 * Ranks folders by the line they stand on in the layer table and reports the quoted includes of a
 * source tree that do not go down that ranking. Parse builds the map from folder to rank, and
 * Check looks up both the including and the included folder in it through LayerOf and compares the
 * two numbers. A folder listed twice stops Parse with an exception, while wrong includes are
 * collected and returned together, so one run shows them all.
 */
#include "tools/layers/LayerRules.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace Valdrum::Tools {

namespace fs = std::filesystem;

LayerRules LayerRules::Parse(const std::string& text) {
    LayerRules rules;
    std::istringstream lines(text);
    std::string line;
    int layer = 0;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string folder;
        bool any = false;
        while (words >> folder) {
            if (!rules.layerOf_.emplace(folder, layer).second) {
                throw std::runtime_error("line " + std::to_string(number) + ": " + folder +
                                         " is listed twice");
            }
            any = true;
        }
        // Blank and comment-only lines take no number: "a b", an empty line and then "c" put a and
        // b in layer 0 and c in layer 1.
        if (any) {
            ++layer;
        }
    }
    return rules;
}

int LayerRules::LayerOf(const std::string& folder) const {
    auto it = layerOf_.find(folder);
    return it == layerOf_.end() ? -1 : it->second;
}

std::vector<LayerRules::Problem> LayerRules::Check(const fs::path& root,
                                                   const std::vector<std::string>& tops) const {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<fs::path> files;
    for (const std::string& top : tops) {
        if (!fs::exists(root / top)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const fs::path& p = entry.path();
            if (entry.is_regular_file() && (p.extension() == ".h" || p.extension() == ".cpp")) {
                files.push_back(p);
            }
        }
    }
    // The directory iterator gives entries in no fixed order; sorting keeps the report the same
    // from run to run.
    std::sort(files.begin(), files.end());

    // An include names a project folder when it starts with one of the tops.
    auto inProject = [&tops](const std::string& folder) {
        return std::any_of(tops.begin(), tops.end(), [&folder](const std::string& top) {
            // The added slash keeps a folder such as engine2 from passing as part of engine.
            return folder == top || folder.rfind(top + "/", 0) == 0;
        });
    };

    std::vector<Problem> problems;
    for (const fs::path& file : files) {
        const std::string name = fs::relative(file, root).generic_string();
        const std::string folder = fs::path(name).parent_path().generic_string();
        const int own = LayerOf(folder);
        if (own < 0) {
            // With no layer of its own there is nothing to compare, so the file is reported once
            // and its includes are not read.
            problems.push_back({name, "its folder " + folder + " is in no layer"});
            continue;
        }
        std::ifstream in(file);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::smatch m;
            if (!std::regex_search(line, m, include)) {
                continue;
            }
            const std::string target = fs::path(m[1].str()).parent_path().generic_string();
            // Quoted paths outside the tops, such as those of a library, are passed over without
            // needing a place in the table.
            if (target == folder || !inProject(target)) {
                continue;
            }
            const std::string where = name + ":" + std::to_string(number);
            // A strictly lower layer goes unreported: seen from layer 2, layer 1 passes, 2 is a
            // neighbour and 3 sits above.
            const int theirs = LayerOf(target);
            if (theirs < 0) {
                problems.push_back({where, "includes " + m[1].str() + " from " + target +
                                               ", which is in no layer"});
            } else if (theirs == own) {
                problems.push_back({where, "includes " + m[1].str() + " from " + target +
                                               ", a neighbour of " + folder});
            } else if (theirs > own) {
                problems.push_back({where, "includes " + m[1].str() + " from " + target +
                                               ", which sits above " + folder});
            }
        }
    }
    return problems;
}

}  // namespace Valdrum::Tools
