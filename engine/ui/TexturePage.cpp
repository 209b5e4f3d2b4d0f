/*
 * Creates texture pages, either transparent or from given pixels, and refuses a size that does not
 * match the buffer.
 */
#include "engine/ui/TexturePage.h"

#include "engine/core/ArgumentException.h"

namespace engine {

// Negative sides count as 0 here, since converted to size_t they would ask for a huge buffer; the
// other constructor then throws.
TexturePage::TexturePage(std::uint32_t id, int width, int height)
    : TexturePage(
          id, width, height,
          std::vector<std::uint8_t>(static_cast<std::size_t>(width > 0 ? width : 0) *
                                    static_cast<std::size_t>(height > 0 ? height : 0) * 4)) {}

TexturePage::TexturePage(std::uint32_t id, int width, int height, std::vector<std::uint8_t> rgba)
    : id_(id), width_(width), height_(height), rgba_(std::move(rgba)) {
    if (width <= 0 || height <= 0 ||
        rgba_.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        throw ArgumentException("A texture page needs a positive size and four bytes a pixel.");
    }
}

}  // namespace engine
