/*
 * Keeps unordered lists of cameras, renderers and particle systems without owning them. Each item
 * stores its own index, so removal needs no search, and a null world_ marks it as unlisted.
 */
#include "engine/render/RenderWorld.h"

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

// Each member type keeps `world_` and `slot_`: where it stands in its list.
template <class T>
void RenderWorld::Insert(std::vector<T*>& list, T& item) {
    // A repeated Add is ignored, so an item is not listed twice.
    if (item.world_) {
        return;
    }
    item.world_ = this;
    item.slot_ = list.size();
    list.push_back(&item);
}

template <class T>
void RenderWorld::Erase(std::vector<T*>& list, T& item) {
    // Fills the gap with the last item: removing b from [a, b, c] leaves [a, c], with c's slot_
    // now 1. The item must be in this list.
    T* last = list.back();
    list[item.slot_] = last;
    last->slot_ = item.slot_;
    list.pop_back();
    item.world_ = nullptr;
}

void RenderWorld::Add(Camera& camera) {
    Insert(cameras_, camera);
}
void RenderWorld::Remove(Camera& camera) {
    Erase(cameras_, camera);
}
void RenderWorld::Add(Renderer& renderer) {
    Insert(renderers_, renderer);
}
void RenderWorld::Remove(Renderer& renderer) {
    Erase(renderers_, renderer);
}
void RenderWorld::Add(ParticleSystem& system) {
    Insert(particles_, system);
}
void RenderWorld::Remove(ParticleSystem& system) {
    Erase(particles_, system);
}

// Clears the back pointers so that a renderer or particle system disabled later skips Remove on a
// destroyed world.
RenderWorld::~RenderWorld() {
    // Normally empty by now: the scenes go before the services.
    for (Camera* c : cameras_) {
        c->world_ = nullptr;
    }
    for (Renderer* r : renderers_) {
        r->world_ = nullptr;
    }
    for (ParticleSystem* p : particles_) {
        p->world_ = nullptr;
    }
}

}  // namespace engine
