#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

// Text through SDL2_ttf: lines of text in one font, outlined in black so they read over any
// ground. A text drawn once is kept as a texture while it is drawn every frame, so a steady
// label costs no rendering after its first frame.
class TextPainter {
  public:
    // The DejaVu font of the resources' Fonts folder, else the one fonts-dejavu-core installs;
    // empty when neither is there.
    static std::filesystem::path FindFont(const std::filesystem::path& resourcesRoot);

    // Without a font file that opens, nothing is drawn (HasFont says so). Without a renderer,
    // texts are only rasterised.
    TextPainter(SDL_Renderer* renderer, const std::filesystem::path& fontFile);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    bool HasFont() const { return !fontFile_.empty(); }

    // Draws `text` (lines split at '\n') with its box placed so that the point `pivot` of the
    // box (0..1 across and down it) lies on `anchor`, in pixels.
    void Draw(std::string_view text, glm::vec2 anchor, glm::vec2 pivot, int pixelSize,
              const Color& color);
    // Drops the textures of texts not drawn since the last call.
    void EndFrame();

    // `text` as Draw paints it: ink inside, the black outline around, in a surface of its own
    // (RGBA, not premultiplied) that the caller frees; none when the font cannot draw it.
    SDL_Surface* Rasterise(const std::string& text, int pixelSize, const Color& ink);

  private:
    struct Entry {
        int pixelSize = 0;
        std::uint32_t color = 0;
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool used = false;
    };
    TTF_Font* Font(int pixelSize, int outline);
    Entry Render(const std::string& text, int pixelSize, const Color& color);

    SDL_Renderer* renderer_;
    std::filesystem::path fontFile_;
    bool ttfStarted_ = false;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
    // By text, then one entry per size and colour; looked up without a copy of the text.
    std::map<std::string, std::vector<Entry>, std::less<>> cache_;
};

}  // namespace engine
