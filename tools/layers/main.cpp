// valdrum-layers [ROOT]: checks every #include of engine/, game/, app/ and tools/ against the
// order of tools/layers.txt; prints one line a wrong include and exits 1 when there is any.
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/layers/LayerRules.h"

int main(int argc, char** argv) {
    const std::filesystem::path root = argc > 1 ? argv[1] : ".";
    const std::filesystem::path table = root / "tools" / "layers.txt";
    std::ifstream in(table);
    if (!in) {
        std::cerr << "valdrum-layers: " << table.string() << ": cannot be read\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        const auto rules = Valdrum::Tools::LayerRules::Parse(text.str());
        const auto problems = rules.Check(root, {"engine", "game", "app", "tools"});
        for (const auto& p : problems) {
            std::cout << p.file << ": " << p.what << "\n";
        }
        if (!problems.empty()) {
            std::cout << problems.size() << " include(s) against the layers of " << table.string()
                      << "\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "valdrum-layers: " << table.string() << ": " << e.what() << "\n";
        return 1;
    }
    std::cout << "every include goes down the layers\n";
    return 0;
}
