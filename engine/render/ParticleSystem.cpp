#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/RenderWorld.h"
#include "engine/resources/TypeBuilder.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// A well-mixed number in 0..1 for particle k of a system: the same every frame, so a particle
// keeps its path, and drawn from no game random source.
float Hash01(std::uint32_t k, std::uint32_t salt) {
    std::uint32_t x = k * 0x9E3779B1u ^ salt * 0x85EBCA77u;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return static_cast<float>(x >> 8) / 16777216.0f;
}

}  // namespace

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& b) {
    b.Field("duration", &ParticleSystem::duration_)
        .Field("looping", &ParticleSystem::looping_)
        .Field("playOnAwake", &ParticleSystem::playOnAwake_)
        .Field("emissionRate", &ParticleSystem::emissionRate_)
        .Field("maxParticles", &ParticleSystem::maxParticles_)
        .Field("startLifetime", &ParticleSystem::startLifetime_)
        .Field("startSpeed", &ParticleSystem::startSpeed_)
        .Field("startSize", &ParticleSystem::startSize_)
        .Field("startColor", &ParticleSystem::startColor_);
}

void ParticleSystem::Play() {
    if (!playing_) {
        playing_ = true;
        time_ = 0.0f;
    }
}

void ParticleSystem::Stop() {
    playing_ = false;
}

bool ParticleSystem::IsEmitting() const {
    return playing_ && (looping_ || time_ < duration_);
}

void ParticleSystem::Awake() {
    if (playOnAwake_) {
        Play();
    }
}

void ParticleSystem::OnEnable() {
    runtime().Service<RenderWorld>().Add(*this);
}

void ParticleSystem::OnDisable() {
    if (world_) {
        world_->Remove(*this);
    }
}

void ParticleSystem::Update(float dt) {
    if (!playing_) {
        return;
    }
    time_ += dt;
    if (!looping_ && time_ >= duration_ + startLifetime_) {
        playing_ = false;
    }
}

}  // namespace engine

namespace engine {

// Particle k leaves at k / rate with a direction of its own, upward in a cone, and flies straight
// at the start speed while it lives, fading out. The newest `MaxParticles` are shown.
void ParticleSystem::CollectParticles(std::vector<Particle>& out) const {
    const float rate = emissionRate_;
    const float life = startLifetime_;
    if (!playing_ || rate <= 0.0f || life <= 0.0f || maxParticles_ <= 0) {
        return;
    }
    const float now = time_;
    const float lastBorn = looping_ ? now : std::min(now, duration_);
    const auto last = static_cast<std::int64_t>(std::floor(lastBorn * rate));
    auto first =
        std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ceil((now - life) * rate)));
    first = std::max<std::int64_t>(first, last + 1 - static_cast<std::int64_t>(maxParticles_));
    const glm::vec3 origin = transform().Position();
    for (std::int64_t k = first; k <= last; ++k) {
        const float age = now - static_cast<float>(k) / rate;
        if (age < 0.0f || age >= life) {
            continue;
        }
        const auto key = static_cast<std::uint32_t>(k);
        const float angle = Hash01(key, 1) * 6.2831853f;
        const float spread = 0.2f + 0.6f * Hash01(key, 2);
        const glm::vec3 dir =
            glm::normalize(glm::vec3(std::cos(angle) * spread, 1.0f, std::sin(angle) * spread));
        Color color = startColor_;
        color.a *= 1.0f - age / life;
        out.push_back({origin + dir * (startSpeed_ * age), color});
    }
}

}  // namespace engine
