/*
 * Reads a sprite atlas description, checks it and finds its sprites by name. Describe registers
 * the fields and CheckRead, which reports a bad texture name, rectangle or border under the path
 * of the field at fault. Find builds an index on its first call and answers from it afterwards,
 * handing out pointers into the sprite list, so the list must stay unchanged while those pointers
 * or the index are in use.
 */
#include "engine/ui/SpriteAtlas.h"

#include <cmath>
#include <string>

#include "engine/resources/Json.h"
#include "engine/resources/ReadContext.h"
#include "engine/resources/TypeBuilder.h"

namespace engine {

void SpriteAtlas::Sprite::Describe(TypeBuilder<Sprite>& b) {
    b.Field("name", &Sprite::name).Field("rect", &Sprite::rect).Field("border", &Sprite::border);
}

void SpriteAtlas::Describe(TypeBuilder<SpriteAtlas>& b) {
    b.Field("texture", &SpriteAtlas::texture_)
        .Field("sprites", &SpriteAtlas::sprites_)
        .Check(&SpriteAtlas::CheckRead);
}

namespace {

std::string Text(const glm::vec4& v) {
    return Json{v.x, v.y, v.z, v.w}.dump();
}

// Rejects NaN and infinity as well as values out of range; both ends of the range are allowed.
bool Within(float v, float high) {
    return std::isfinite(v) && v >= 0.0f && v <= high;
}

}  // namespace

void SpriteAtlas::CheckRead(const SpriteAtlas& atlas, ReadContext& context) {
    const std::string& texture = atlas.texture_;
    // Both kinds of slash are refused, so a path is rejected on every platform, and "." and ".."
    // are refused because they name folders without containing a slash.
    if (texture.empty() || texture == "." || texture == ".." ||
        texture.find_first_of("/\\") != std::string::npos) {
        ReadContext::Scope field(context, "texture");
        context.FailDescribed("the file name of a PNG picture beside the atlas, without folders",
                              "\"" + texture + "\"");
    }
    ReadContext::Scope sprites(context, "sprites");
    for (std::size_t i = 0; i < atlas.sprites_.size(); ++i) {
        ReadContext::Scope sprite(context, i);
        const glm::vec4& rect = atlas.sprites_[i].rect;
        if (!Within(rect.x, MAX_SIDE) || !Within(rect.y, MAX_SIDE) || !Within(rect.z, MAX_SIDE) ||
            !Within(rect.w, MAX_SIDE)) {
            ReadContext::Scope field(context, "rect");
            context.FailDescribed("[x, y, width, height] in pixels, each from 0 to 16384",
                                  Text(rect));
        }
        const glm::vec4& border = atlas.sprites_[i].border;
        // The second border of each axis is held to what the first one leaves: in a sprite 20
        // wide, a left border of 12 allows at most 8 on the right. Opposite borders can meet but
        // not overlap.
        if (!Within(border.x, rect.z) || !Within(border.z, rect.z - border.x) ||
            !Within(border.y, rect.w) || !Within(border.w, rect.w - border.y)) {
            ReadContext::Scope field(context, "border");
            context.FailDescribed(
                "[left, top, right, bottom] from 0, left and right within the "
                "sprite's width, top and bottom within its height",
                Text(border));
        }
    }
}

const SpriteAtlas::Sprite* SpriteAtlas::Find(std::string_view name) const {
    // A flag of its own, rather than a test for an empty map, keeps an atlas without sprites from
    // being indexed again at each look-up.
    if (!indexed_) {
        indexed_ = true;
        for (std::size_t i = 0; i < sprites_.size(); ++i) {
            // The keys are views of the names held in sprites_, not copies. emplace keeps an
            // existing entry, so the first of several sprites with the same name wins.
            byName_.emplace(sprites_[i].name, i);
        }
    }
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &sprites_[it->second];
}

}  // namespace engine
