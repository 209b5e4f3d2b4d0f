// valdrum-level: writes location templates from level descriptions.
//   valdrum-level --looks DIR IN.level.json OUT.json
//   valdrum-level --looks DIR --all LEVELS_DIR OUT_DIR   (every *.level.json → OUT_DIR/<name>.json)
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/level/LevelDescription.h"
#include "tools/level/LocationWriter.h"

namespace fs = std::filesystem;
using namespace Project_Valdrum::LevelTools;

namespace {

// Reads, checks and builds the whole text before any file is opened for writing, so a bad
// description leaves an existing output untouched. The text then goes to a temporary file beside
// the output, which takes the output's place by a rename.
void Convert(const LocationWriter& writer, const fs::path& in, const fs::path& out) {
    std::ifstream file(in, std::ios::binary);
    if (!file) {
        throw std::runtime_error(in.string() + ": cannot be read");
    }
    const nlohmann::json json = LevelDescription::ReadJson(file, in.string());
    const LevelDescription level = LevelDescription::Parse(json, in.string());
    const std::string text = writer.Write(level).dump(2) + "\n";
    const fs::path temp = out.string() + ".tmp";
    {
        // The inner block closes the stream before the rename, so that buffered text is flushed to
        // the file first.
        std::ofstream o(temp);
        o << text;
        if (!o) {
            throw std::runtime_error(out.string() + ": cannot be written");
        }
    }
    fs::rename(temp, out);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 4 && args[0] == "--looks") {
            Convert(LocationWriter(args[1]), args[2], args[3]);
            return 0;
        }
        if (args.size() == 5 && args[0] == "--looks" && args[2] == "--all") {
            LocationWriter writer(args[1]);
            std::vector<fs::path> inputs;
            for (const auto& entry : fs::directory_iterator(args[3])) {
                const std::string name = entry.path().filename().string();
                // The suffix has 11 characters; a file named just ".level.json" would leave an
                // empty name and is passed over.
                if (name.size() > 11 && name.ends_with(".level.json")) {
                    inputs.push_back(entry.path());
                }
            }
            // Directory order is not fixed; sorted input makes the conversions, and the file at
            // which a failure stops them, the same each run.
            std::sort(inputs.begin(), inputs.end());
            for (const auto& in : inputs) {
                std::string stem = in.filename().string();
                // "north.level.json" has 16 characters, and the 5 that are kept give "north".
                stem.resize(stem.size() - 11);
                // A failure throws out of the loop: outputs written before it stay, and the inputs
                // after it are not converted.
                Convert(writer, in, fs::path(args[4]) / (stem + ".json"));
            }
            return 0;
        }
        std::fprintf(stderr,
                     "usage: valdrum-level --looks DIR IN.level.json OUT.json\n"
                     "       valdrum-level --looks DIR --all LEVELS_DIR OUT_DIR\n");
        // Wrong usage exits with 2, a failed conversion with 1.
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "valdrum-level: %s\n", e.what());
        return 1;
    }
}
