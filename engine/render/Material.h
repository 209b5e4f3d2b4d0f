#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

template <class T>
class TypeBuilder;

// How a renderer paints: a colour, a texture by name, and named float parameters for the
// backend's shading ("_Amplitude", "_Frequency" on the arrow). A plain value: a copy is a new,
// independent material.
//
// Authored fields: "name", "color", "texture", "floats" ([{"name": ..., "value": ...}]).
class Material {
  public:
    struct FloatParameter {
        std::string name;
        float value = 0.0f;

        bool operator==(const FloatParameter&) const = default;

        static void Describe(TypeBuilder<FloatParameter>& b);
    };

    Material() = default;
    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    // Empty: the colour alone.
    const std::string& Texture() const { return texture_; }
    void SetTexture(std::string texture) { texture_ = std::move(texture); }

    // Setting a parameter that exists allocates nothing, so a renderer can be driven every
    // frame.
    void SetFloat(std::string_view name, float value);
    // 0 for a parameter never set.
    float GetFloat(std::string_view name) const;
    bool HasFloat(std::string_view name) const;
    // In the order first set.
    const std::vector<FloatParameter>& Floats() const { return floats_; }

    bool operator==(const Material&) const = default;

    static void Describe(TypeBuilder<Material>& b);

  private:
    std::string name_;
    Color color_;
    std::string texture_;
    std::vector<FloatParameter> floats_;
};

}  // namespace engine
