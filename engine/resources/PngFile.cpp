/*
 * Reads and writes RGBA pictures through libpng's simplified png_image interface, which leaves the
 * reason for a failure in image.message.
 */
#include "engine/resources/PngFile.h"

#include <png.h>

#include <cstring>

namespace engine {

bool PngFile::Read(const std::filesystem::path& file, Picture& out, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        error = image.message;
        return false;
    }
    // The format makes libpng convert other kinds of PNG, such as grey or palette ones, to four
    // bytes a pixel. PNG_IMAGE_SIZE depends on it, so it is set first.
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        // A failed decode may have filled part of the pixels, so out goes back to empty.
        out = Picture();
        return false;
    }
    return true;
}

bool PngFile::Write(const std::filesystem::path& file, const Picture& picture, std::string& error) {
    // libpng is not told the buffer's length, so it is checked here: 2 by 3 pixels need 24 bytes.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4) {
        error = "the picture's size does not match its pixels";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, file.c_str(), 0, picture.rgba.data(), 0, nullptr)) {
        error = image.message;
        return false;
    }
    return true;
}

}  // namespace engine
