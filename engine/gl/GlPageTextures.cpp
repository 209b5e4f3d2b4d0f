/*
 * Holds one GL texture for each page id and brings it up to date when the page is bound. Bind
 * compares the stored version and size with the page's and stamps the texture with the current
 * frame; Sweep, called once a frame, deletes those left unbound too long and then advances the
 * frame counter that Bind stamps with.
 */
#include "engine/gl/GlPageTextures.h"

#include <GLES3/gl3.h>

#include "engine/ui/TexturePage.h"

namespace engine {

GlPageTextures::~GlPageTextures() {
    for (auto& [id, texture] : textures_) {
        glDeleteTextures(1, &texture.id);
    }
}

unsigned int GlPageTextures::Bind(const TexturePage& page) {
    Texture& texture = textures_[page.Id()];
    const glm::ivec2 size(page.Width(), page.Height());
    if (texture.id == 0) {
        glGenTextures(1, &texture.id);
        glBindTexture(GL_TEXTURE_2D, texture.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, texture.id);
    if (texture.version != page.Version() || texture.size != size) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Storage is allocated anew only when the size changes; otherwise the pixels are
        // overwritten in place. A new texture has size 0 by 0, so a page with any area takes the
        // first path.
        if (texture.size != size) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         page.Pixels().data());
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE,
                            page.Pixels().data());
        }
        texture.version = page.Version();
        texture.size = size;
        ++uploads_;
    }
    texture.lastBound = frame_;
    return texture.id;
}

void GlPageTextures::Sweep() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A texture last bound in frame 10 is kept by the sweep of frame 130 and deleted by that
        // of 131.
        if (frame_ - it->second.lastBound > KEEP_FRAMES) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace engine
