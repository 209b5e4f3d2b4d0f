#include "engine/ui/SpriteAtlas.h"

#include "engine/resources/TypeBuilder.h"

namespace engine {

void SpriteAtlas::Sprite::Describe(TypeBuilder<Sprite>& b) {
    b.Field("name", &Sprite::name).Field("rect", &Sprite::rect).Field("border", &Sprite::border);
}

void SpriteAtlas::Describe(TypeBuilder<SpriteAtlas>& b) {
    b.Field("texture", &SpriteAtlas::texture_).Field("sprites", &SpriteAtlas::sprites_);
}

const SpriteAtlas::Sprite* SpriteAtlas::Find(std::string_view name) const {
    if (!indexed_) {
        indexed_ = true;
        for (std::size_t i = 0; i < sprites_.size(); ++i) {
            byName_.emplace(sprites_[i].name, i);
        }
    }
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &sprites_[it->second];
}

}  // namespace engine
