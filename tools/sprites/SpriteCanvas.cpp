/*
 * Paints a picture in memory by asking a distance function about each pixel centre and blending a
 * colour where the shape covers it. The shape builders return closures that own copies of their
 * inputs, so shapes can be nested freely and outlive the values they were built from. Fill
 * evaluates such a closure over the whole canvas, and Icon is two Fills in a row. Call order
 * matters, since later fills cover earlier ones. Bytes converts the float pixels to 8 bits without
 * changing them.
 */
#include "tools/sprites/SpriteCanvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Project_Valdrum::SpriteTools {

SpriteCanvas::SpriteCanvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(std::max(0, width)) *
                  static_cast<std::size_t>(std::max(0, height)),
              glm::vec4(0.0f)) {
    // The pixel vector is sized before this check runs, so the clamp to zero above keeps a
    // negative size from turning into a huge allocation.
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("a sprite needs a positive size");
    }
}

void SpriteCanvas::Fill(const Shape& shape, const glm::vec4& color) {
    Fill(shape, [&color](glm::vec2) { return color; });
}

void SpriteCanvas::Fill(const Shape& shape, const std::function<glm::vec4(glm::vec2)>& color) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Distance -0.5 or less gives full coverage, 0 gives half and 0.5 or more gives none.
            const float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
            if (coverage <= 0.0f) {
                continue;
            }
            glm::vec4 src = color(p);
            src.a *= coverage;
            glm::vec4& dst = pixels_[Index(x, y)];
            // Straight alpha laid over straight alpha.
            const float a = src.a + dst.a * (1.0f - src.a);
            // Avoids dividing by zero when both layers are clear.
            if (a <= 0.0f) {
                continue;
            }
            // Half-opaque white over opaque black: a is 0.5 + 1 * 0.5 = 1, rgb is 0.5.
            const glm::vec3 rgb =
                (glm::vec3(src) * src.a + glm::vec3(dst) * dst.a * (1.0f - src.a)) / a;
            dst = glm::vec4(rgb, a);
        }
    }
}

void SpriteCanvas::Icon(const Shape& shape, float outline) {
    // The dark shape goes first; the white then hides all but its outer band.
    Fill(Grow(shape, outline), glm::vec4(0.08f, 0.08f, 0.1f, 1.0f));
    // A little shade toward the bottom keeps the white from looking flat once tinted.
    const float h = static_cast<float>(height_);
    Fill(shape, [h](glm::vec2 p) {
        const float shade = 1.0f - 0.18f * std::clamp(p.y / h, 0.0f, 1.0f);
        return glm::vec4(shade, shade, shade, 1.0f);
    });
}

std::vector<std::uint8_t> SpriteCanvas::Bytes() const {
    std::vector<std::uint8_t> out(pixels_.size() * 4);
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const glm::vec4& p = pixels_[i];
        // Fully clear texels keep no colour, so the picture compresses and filters cleanly.
        const bool clear = byte(p.a) == 0;
        out[i * 4 + 0] = clear ? 0 : byte(p.r);
        out[i * 4 + 1] = clear ? 0 : byte(p.g);
        out[i * 4 + 2] = clear ? 0 : byte(p.b);
        out[i * 4 + 3] = byte(p.a);
    }
    return out;
}

SpriteCanvas::Shape SpriteCanvas::Circle(glm::vec2 centre, float radius) {
    return [=](glm::vec2 p) { return glm::length(p - centre) - radius; };
}

SpriteCanvas::Shape SpriteCanvas::RoundBox(glm::vec2 min, glm::vec2 max, float radius) {
    const glm::vec2 centre = (min + max) * 0.5f;
    // Shrinking by the radius here and subtracting it again below rounds the corners while the
    // sides stay at min and max.
    const glm::vec2 half = (max - min) * 0.5f - radius;
    return [=](glm::vec2 p) {
        const glm::vec2 q = glm::abs(p - centre) - half;
        return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

SpriteCanvas::Shape SpriteCanvas::Capsule(glm::vec2 a, glm::vec2 b, float radius) {
    return [=](glm::vec2 p) {
        const glm::vec2 ab = b - a;
        const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        return glm::length(p - (a + ab * t)) - radius;
    };
}

SpriteCanvas::Shape SpriteCanvas::Polygon(std::vector<glm::vec2> points) {
    return [points = std::move(points)](glm::vec2 p) {
        float nearest = 1e30f;
        bool inside = false;
        // Starting j at the last point closes the outline. With no points the loop is skipped and
        // the distance stays huge, so nothing is drawn.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const glm::vec2 a = points[j];
            const glm::vec2 b = points[i];
            const glm::vec2 ab = b - a;
            const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
            nearest = std::min(nearest, glm::length(p - (a + ab * t)));
            // Each edge crossed to the right of p flips inside. Horizontal edges fail the first
            // test, so the division never sees zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * ab.x) {
                inside = !inside;
            }
        }
        return inside ? -nearest : nearest;
    };
}

SpriteCanvas::Shape SpriteCanvas::Union(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::min(a(p), b(p)); };
}

SpriteCanvas::Shape SpriteCanvas::Subtract(Shape from, Shape cut) {
    return [from = std::move(from), cut = std::move(cut)](glm::vec2 p) {
        // Negating cut turns it inside out; max keeps what lies in both.
        return std::max(from(p), -cut(p));
    };
}

SpriteCanvas::Shape SpriteCanvas::Ring(Shape shape, float width) {
    return [shape = std::move(shape), width](glm::vec2 p) {
        const float d = shape(p);
        // With width 4, d = -1 gives -1 (in the band) and d = -6 gives 2 (in the hole).
        return std::max(d, -d - width);
    };
}

SpriteCanvas::Shape SpriteCanvas::Grow(Shape shape, float by) {
    return [shape = std::move(shape), by](glm::vec2 p) { return shape(p) - by; };
}

}  // namespace Project_Valdrum::SpriteTools
