/*
 * Turns strings into outlined textures and copies them to the renderer. Draw looks up the text in
 * cache_, then the entry of its size and colour, and on a miss goes through Render and Rasterise,
 * which take their fonts from the fonts_ cache. Draw marks what it touches as used, and EndFrame
 * destroys what was not marked and clears the marks, so it belongs once after each frame's Draw
 * calls. The renderer is borrowed and must outlive the painter, whose destructor still destroys
 * textures.
 */
#include "engine/sdl/TextPainter.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace engine {

namespace {

constexpr const char* kFontName = "DejaVuSans-Bold.ttf";
constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu";

// Gives a colour as one number, red in the top byte and alpha in the lowest, to compare cache
// entries by. Channels are clamped and rounded: (1, 0.5, 0, 1) becomes 0xFF8000FF.
std::uint32_t Packed(const Color& c) {
    const auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

// A twelfth of the text size in whole pixels, never under 1: size 48 gives 4, size 10 gives 1.
int Outline(int pixelSize) {
    return std::max(1, pixelSize / 12);
}

}  // namespace

// The checks report through an error code, so a path that cannot be examined counts as no font
// instead of throwing.
std::filesystem::path TextPainter::FindFont(const std::filesystem::path& resourcesRoot) {
    std::error_code ec;
    if (!resourcesRoot.empty()) {
        const auto ours = resourcesRoot / "Fonts" / kFontName;
        if (std::filesystem::is_regular_file(ours, ec)) {
            return ours;
        }
    }
    const auto system = std::filesystem::path(kSystemFonts) / kFontName;
    return std::filesystem::is_regular_file(system, ec) ? system : std::filesystem::path();
}

TextPainter::TextPainter(SDL_Renderer* renderer, const std::filesystem::path& fontFile)
    : renderer_(renderer) {
    if (fontFile.empty() || TTF_Init() != 0) {
        return;
    }
    ttfStarted_ = true;
    fontFile_ = fontFile;
    // Opening one size here tells whether the file is a usable font. If not, clearing the path
    // makes HasFont false, which stops Draw and Rasterise early.
    if (!Font(16, 0)) {
        fontFile_.clear();
    }
}

TextPainter::~TextPainter() {
    for (auto& [text, entries] : cache_) {
        for (Entry& entry : entries) {
            SDL_DestroyTexture(entry.texture);
        }
    }
    // Fonts have to be closed while SDL2_ttf is still running, so before TTF_Quit.
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
    }
    if (ttfStarted_) {
        TTF_Quit();
    }
}

TTF_Font* TextPainter::Font(int pixelSize, int outline) {
    // The outline width is part of the key because it is set on the font itself: fill and edge
    // need separate fonts even at one size.
    auto it = fonts_.find({pixelSize, outline});
    if (it != fonts_.end()) {
        return it->second;
    }
    TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), pixelSize);
    if (font && outline > 0) {
        TTF_SetFontOutline(font, outline);
    }
    if (font) {
        fonts_.emplace(std::make_pair(pixelSize, outline), font);
    }
    return font;
}

SDL_Surface* TextPainter::Rasterise(const std::string& text, int pixelSize, const Color& ink) {
    TTF_Font* fill = HasFont() ? Font(pixelSize, 0) : nullptr;
    const int outline = Outline(pixelSize);
    TTF_Font* edge = HasFont() ? Font(pixelSize, outline) : nullptr;
    if (!fill || !edge) {
        return nullptr;
    }
    // The ink is rasterised opaque whatever its alpha; Render applies the alpha afterwards.
    const SDL_Color inside{static_cast<Uint8>(std::lround(std::clamp(ink.r, 0.0f, 1.0f) * 255)),
                           static_cast<Uint8>(std::lround(std::clamp(ink.g, 0.0f, 1.0f) * 255)),
                           static_cast<Uint8>(std::lround(std::clamp(ink.b, 0.0f, 1.0f) * 255)),
                           255};
    const SDL_Color black{0, 0, 0, 255};
    // Wrapping at width 0 breaks lines only at '\n'.
    SDL_Surface* back = TTF_RenderUTF8_Blended_Wrapped(edge, text.c_str(), black, 0);
    SDL_Surface* front = TTF_RenderUTF8_Blended_Wrapped(fill, text.c_str(), inside, 0);
    SDL_Surface* picture = nullptr;
    if (back && front) {
        SDL_SetSurfaceBlendMode(front, SDL_BLENDMODE_BLEND);
        // The outlined text reaches out by the outline width on every side, so the fill moves
        // right and down by that much to sit in its middle.
        SDL_Rect at{outline, outline, front->w, front->h};
        SDL_BlitSurface(front, nullptr, back, &at);
        picture = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_RGBA32, 0);
    }
    SDL_FreeSurface(back);
    SDL_FreeSurface(front);
    return picture;
}

TextPainter::Entry TextPainter::Render(const std::string& text, int pixelSize, const Color& color) {
    Entry entry;
    entry.pixelSize = pixelSize;
    entry.color = Packed(color);
    SDL_Surface* picture = Rasterise(text, pixelSize, color);
    if (!picture) {
        return entry;
    }
    entry.texture = SDL_CreateTextureFromSurface(renderer_, picture);
    entry.width = picture->w;
    entry.height = picture->h;
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        // Alpha is set on the whole texture, so ink and black outline fade together.
        SDL_SetTextureAlphaMod(
            entry.texture, static_cast<Uint8>(std::lround(std::clamp(color.a, 0.0f, 1.0f) * 255)));
    }
    SDL_FreeSurface(picture);
    return entry;
}

void TextPainter::Draw(std::string_view text, glm::vec2 anchor, glm::vec2 pivot, int pixelSize,
                       const Color& color) {
    if (!HasFont() || text.empty() || pixelSize <= 0) {
        return;
    }
    auto it = cache_.find(text);
    if (it == cache_.end()) {
        it = cache_.emplace(std::string(text), std::vector<Entry>()).first;
    }
    const std::uint32_t packed = Packed(color);
    auto& entries = it->second;
    auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
        return e.pixelSize == pixelSize && e.color == packed;
    });
    if (found == entries.end()) {
        // A failed render is stored too, with no texture, so a text that cannot be drawn is not
        // tried again every frame.
        entries.push_back(Render(it->first, pixelSize, color));
        found = entries.end() - 1;
    }
    Entry& entry = *found;
    entry.used = true;
    if (!entry.texture) {
        return;
    }
    // The pivot is a fraction of the box: with anchor x 320, pivot x 0.5 and a width of 100, the
    // left edge lands at 270.
    const SDL_FRect box{anchor.x - pivot.x * static_cast<float>(entry.width),
                        anchor.y - pivot.y * static_cast<float>(entry.height),
                        static_cast<float>(entry.width), static_cast<float>(entry.height)};
    SDL_RenderCopyF(renderer_, entry.texture, nullptr, &box);
}

void TextPainter::EndFrame() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        auto& entries = it->second;
        for (Entry& entry : entries) {
            if (!entry.used) {
                SDL_DestroyTexture(entry.texture);
                entry.texture = nullptr;
            }
        }
        // Entries without a texture that were asked for this frame stay, as their mark still
        // shows; this must run before the marks are cleared below.
        std::erase_if(entries, [](const Entry& e) { return !e.texture && !e.used; });
        for (Entry& entry : entries) {
            entry.used = false;
        }
        it = entries.empty() ? cache_.erase(it) : std::next(it);
    }
}

}  // namespace engine
