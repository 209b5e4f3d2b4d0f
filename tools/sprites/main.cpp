// Draws the overlay's sprites into one atlas:
//   valdrum-sprites resources/Sprites
// writes Overlay.png and its SpriteAtlas asset Overlay.json into that folder.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/PngFile.h"
#include "tools/sprites/AtlasPacker.h"
#include "tools/sprites/OverlaySprites.h"

namespace {

int Run(const std::filesystem::path& folder) {
    using namespace Project_Valdrum::SpriteTools;
    AtlasPacker atlas;
    OverlaySprites::AddAll(atlas);
    atlas.Pack();

    engine::PngFile::Picture picture;
    picture.width = AtlasPacker::WIDTH;
    picture.height = atlas.Height();
    picture.rgba = atlas.Pixels();
    std::string error;
    if (!engine::PngFile::Write(folder / "Overlay.png", picture, error)) {
        std::fprintf(stderr, "valdrum-sprites: %s: %s\n", (folder / "Overlay.png").c_str(),
                     error.c_str());
        return 1;
    }
    // A sprite a line, so that a change of one shows as a change of one line.
    const nlohmann::ordered_json asset = atlas.Describe("Overlay.png");
    std::ofstream out(folder / "Overlay.json");
    out << "{\"type\": \"SpriteAtlas\", \"fields\": {\"texture\": "
        << asset["fields"]["texture"].dump() << ", \"sprites\": [\n";
    const auto& sprites = asset["fields"]["sprites"];
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        out << "  " << sprites[i].dump() << (i + 1 < sprites.size() ? ",\n" : "\n");
    }
    out << "]}}\n";
    if (!out) {
        std::fprintf(stderr, "valdrum-sprites: %s cannot be written\n",
                     (folder / "Overlay.json").c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: valdrum-sprites FOLDER (the resources' Sprites folder)\n");
        return 2;
    }
    try {
        return Run(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "valdrum-sprites: %s\n", e.what());
        return 1;
    }
}
