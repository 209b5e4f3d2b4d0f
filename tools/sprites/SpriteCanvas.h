#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace Project_Valdrum::SpriteTools {

// A small picture drawn by code: shapes given by their signed distance (negative inside, in
// pixels) are laid over it one after the other, edges smoothed over about a pixel. Colours
// are straight RGBA in 0..1; pixel centres are at half pixels, y down.
class SpriteCanvas {
  public:
    using Shape = std::function<float(glm::vec2)>;

    SpriteCanvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Lays the shape over the picture in one colour.
    void Fill(const Shape& shape, const glm::vec4& color);
    // The same with a colour that varies over the picture (gradients).
    void Fill(const Shape& shape, const std::function<glm::vec4(glm::vec2)>& color);
    // A shape in white with a dark edge `outline` pixels wide around it: tinted by a colour,
    // the white takes the colour and the edge stays dark, so it reads over any ground.
    void Icon(const Shape& shape, float outline = 3.0f);

    glm::vec4 At(int x, int y) const { return pixels_[Index(x, y)]; }
    // Bytes r, g, b, a, rows from the top.
    std::vector<std::uint8_t> Bytes() const;

    // Shapes, as signed distances.
    static Shape Circle(glm::vec2 centre, float radius);
    static Shape RoundBox(glm::vec2 min, glm::vec2 max, float radius);
    // A segment with round ends, `radius` either side of it.
    static Shape Capsule(glm::vec2 a, glm::vec2 b, float radius);
    static Shape Polygon(std::vector<glm::vec2> points);
    static Shape Union(Shape a, Shape b);
    static Shape Subtract(Shape from, Shape cut);
    // The band `width` wide along the shape's edge, inside it.
    static Shape Ring(Shape shape, float width);
    // The shape grown by `by` pixels (rounder corners).
    static Shape Grow(Shape shape, float by);

  private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    std::vector<glm::vec4> pixels_;
};

}  // namespace Project_Valdrum::SpriteTools
