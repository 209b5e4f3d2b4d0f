#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderWorld;
template <class T>
class TypeBuilder;

// An effect that emits particles from its object while it plays. The engine keeps its settings
// and its clock, in game time (a paused game freezes it); the backends draw the particles from
// them. A system that does not loop stops by itself once its last particles have lived out.
//
// Authored fields: "duration", "looping", "playOnAwake", "emissionRate", "maxParticles",
// "startLifetime", "startSpeed", "startSize", "startColor".
class ParticleSystem : public Component {
  public:
    // One particle out now: where it is in the world and its colour, faded with its age.
    struct Particle {
        glm::vec3 position{0.0f};
        Color color;
    };

    // Starts from the beginning, unless already playing.
    void Play();
    // Stops emitting at once; the particles already out go with it.
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Emitting now: playing and, for a system that does not loop, within its duration.
    bool IsEmitting() const;
    // Seconds of game time since Play.
    float Time() const { return time_; }

    float Duration() const { return duration_; }
    bool Looping() const { return looping_; }
    // Particles a second.
    float EmissionRate() const { return emissionRate_; }
    std::size_t MaxParticles() const { return static_cast<std::size_t>(maxParticles_); }
    float StartLifetime() const { return startLifetime_; }
    float StartSpeed() const { return startSpeed_; }
    float StartSize() const { return startSize_; }
    const Color& StartColor() const { return startColor_; }

    // Appends the particles out now, the oldest first. They are worked out from the clock alone,
    // so every renderer shows the same ones and a frame allocates nothing once `out` has grown.
    void CollectParticles(std::vector<Particle>& out) const;

    void Awake() override;
    void OnEnable() final;
    void OnDisable() final;
    void Update(float dt) override;

    static void Describe(TypeBuilder<ParticleSystem>& b);

  private:
    friend class RenderWorld;

    float duration_ = 1.0f;
    bool looping_ = true;
    bool playOnAwake_ = false;
    float emissionRate_ = 10.0f;
    int maxParticles_ = 100;
    float startLifetime_ = 1.0f;
    float startSpeed_ = 1.0f;
    float startSize_ = 0.1f;
    Color startColor_;

    bool playing_ = false;
    float time_ = 0.0f;
    RenderWorld* world_ = nullptr;
    std::size_t slot_ = 0;
};

}  // namespace engine
