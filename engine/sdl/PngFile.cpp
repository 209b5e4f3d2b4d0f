#include "engine/sdl/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

bool PngFile::Write(const std::filesystem::path& file, glm::ivec2 size,
                    const std::vector<std::uint8_t>& rgba) {
    if (size.x <= 0 || size.y <= 0 ||
        rgba.size() < static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4) {
        return false;
    }
    // SDL only reads the pixels, whatever the pointer's constness says.
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), size.x, size.y,
                                           32, size.x * 4, SDL_PIXELFORMAT_RGBA32);
    const bool written = picture && IMG_SavePNG(picture, file.c_str()) == 0;
    SDL_FreeSurface(picture);
    return written;
}

}  // namespace engine
