/*
 * Encodes a picture to PNG in memory and hands the finished bytes to WholeFile. The overload for
 * raw pixels wraps them in a surface and calls the surface one, which points SDL_image at a stream
 * over a std::string. Both report failure through errno, so it is set last on the way out.
 */
#include "engine/sdl/PngFile.h"

#include <SDL_image.h>

#include <cerrno>
#include <string>

#include "engine/platform/WholeFile.h"

namespace engine {

namespace {

std::string& BufferOf(SDL_RWops* stream) {
    return *static_cast<std::string*>(stream->hidden.unknown.data1);
}

// An SDL stream that appends to a byte buffer: the encoder writes there, never to the disk.
SDL_RWops* BufferStream(std::string& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        return nullptr;
    }
    // The stream borrows the string, which has to outlive it.
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops* s) { return static_cast<Sint64>(BufferOf(s).size()); };
    // The encoder writes front to back: where it stands is the end.
    stream->seek = [](SDL_RWops* s, Sint64 offset, int whence) -> Sint64 {
        // A seek by 0 is how SDL asks for the position, so that is answered; a real move fails
        // with -1.
        const bool stay = offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END);
        return stay ? static_cast<Sint64>(BufferOf(s).size()) : -1;
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) {
        BufferOf(s).append(static_cast<const char*>(data), size * count);
        // SDL counts objects here, not bytes.
        return count;
    };
    // Closing frees the stream alone; the encoded bytes stay with the caller.
    stream->close = [](SDL_RWops* s) {
        SDL_FreeRW(s);
        return 0;
    };
    return stream;
}

}  // namespace

bool PngFile::Write(SDL_Surface* picture, const std::filesystem::path& file) {
    std::string bytes;
    SDL_RWops* stream = picture ? BufferStream(bytes) : nullptr;
    // The 1 makes SDL_image close the stream, so it is not freed here. A null picture never
    // reaches the encoder.
    if (!stream || IMG_SavePNG_RW(picture, stream, 1) != 0 || bytes.empty()) {
        errno = EIO;
        return false;
    }
    const int error = WholeFile::Write(file, bytes);
    errno = error;
    return error == 0;
}

bool PngFile::Write(const std::filesystem::path& file, glm::ivec2 size,
                    const std::vector<std::uint8_t>& rgba) {
    // The product is taken in size_t, as two large ints could overflow. A 2 by 3 picture needs 24
    // bytes.
    if (size.x <= 0 || size.y <= 0 ||
        rgba.size() < static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4) {
        errno = EINVAL;
        return false;
    }
    // SDL only reads the pixels, whatever the pointer's constness says.
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), size.x, size.y,
                                           32, size.x * 4, SDL_PIXELFORMAT_RGBA32);
    const bool written = Write(picture, file);
    // Freeing the surface may change errno, so the reason for a failure is kept across it.
    const int error = errno;
    SDL_FreeSurface(picture);
    errno = error;
    return written;
}

}  // namespace engine
