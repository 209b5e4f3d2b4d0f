/*
 * Keeps a material's named float parameters in a vector searched from the front by exact name, and
 * describes the authored fields. Setting overwrites a match or appends, so names set through it
 * stay unique.
 */
#include "engine/render/Material.h"

#include "engine/resources/TypeBuilder.h"

namespace engine {

void Material::FloatParameter::Describe(TypeBuilder<FloatParameter>& b) {
    b.Field("name", &FloatParameter::name).Field("value", &FloatParameter::value);
}

void Material::Describe(TypeBuilder<Material>& b) {
    b.Field("name", &Material::name_)
        .Field("color", &Material::color_)
        .Field("texture", &Material::texture_)
        .Field("floats", &Material::floats_);
}

void Material::SetFloat(std::string_view name, float value) {
    for (FloatParameter& p : floats_) {
        if (p.name == name) {
            p.value = value;
            return;
        }
    }
    // Appending keeps the order of first setting, and equality compares that order: the same
    // parameters set in another order make an unequal material.
    floats_.push_back({std::string(name), value});
}

float Material::GetFloat(std::string_view name) const {
    for (const FloatParameter& p : floats_) {
        if (p.name == name) {
            return p.value;
        }
    }
    // A parameter may also be set to 0; HasFloat tells the two cases apart.
    return 0.0f;
}

bool Material::HasFloat(std::string_view name) const {
    for (const FloatParameter& p : floats_) {
        if (p.name == name) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
