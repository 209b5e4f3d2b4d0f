#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Camera;
class ParticleSystem;
class Renderer;

// What there is to draw: the cameras, renderers and particle systems of the runtime's scenes
// whose objects are active, kept as they are enabled and disabled so that a backend need not
// walk the scene trees. One per runtime, as a service (runtime.Service<RenderWorld>()). The
// lists are in no particular order (a backend sorts by camera depth and sorting order).
class RenderWorld {
  public:
    RenderWorld() = default;
    ~RenderWorld();
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;

    const std::vector<Camera*>& Cameras() const { return cameras_; }
    const std::vector<Renderer*>& Renderers() const { return renderers_; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return particles_; }

  private:
    friend class Camera;
    friend class ParticleSystem;
    friend class Renderer;

    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    template <class T>
    void Insert(std::vector<T*>& list, T& item);
    template <class T>
    void Erase(std::vector<T*>& list, T& item);

    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<ParticleSystem*> particles_;
};

}  // namespace engine
