#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/gl/GlQuadBatch.h"
#include "engine/sdl/TextPainter.h"

namespace engine {

class Label;
class UiWorld;

// The interface's labels as the GPU renderer draws them: each text rasterised once (by
// TextPainter, in white, so a quad's colour tints it) onto one page of RGBA pixels, and a quad
// a label, laid out as the software renderer lays labels out. A text stays on the page while it
// is shown; when the page is full, the texts not shown this frame make room, and the page grows
// when that is not enough. The page's version changes with its pixels only, so a steady
// interface goes to the card once.
class LabelAtlas {
  public:
    static constexpr int FIRST_SIDE = 512;
    static constexpr int LARGEST_SIDE = 2048;

    explicit LabelAtlas(const std::filesystem::path& fontFile);

    // The quads of the labels up now, on a screen of `screen` pixels.
    void Build(const UiWorld& ui, glm::ivec2 screen);
    const std::vector<GlQuadBatch::Quad>& Quads() const { return quads_; }
    GlQuadBatch::Page Page() const { return {{side_, side_}, pixels_.data(), version_}; }

  private:
    struct Entry {
        int pixelSize = 0;
        glm::ivec2 at{0};
        glm::ivec2 size{0};
        bool used = false;
    };
    // Puts the text on the page, rasterised, unless it is there.
    void Show(const std::string& text, int pixelSize);
    const Entry* Find(const std::string& text, int pixelSize) const;
    // Rasterises the text onto the shelf; false when there is no room left (a text that draws
    // nothing takes no room).
    bool Place(const std::string& text, Entry& entry);
    // Clears the page, at a side of `side`, for the texts shown this frame alone; false when
    // they do not all fit.
    bool Repack(int side);
    static int PixelSize(const Label& label, glm::ivec2 screen);

    TextPainter painter_;
    int side_ = FIRST_SIDE;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
    // The shelf being filled: its top, its height so far, and where its next text goes.
    int shelfTop_ = 0;
    int shelfHeight_ = 0;
    int shelfX_ = 0;
    std::map<std::string, std::vector<Entry>, std::less<>> entries_;
    std::vector<GlQuadBatch::Quad> quads_;
};

}  // namespace engine
