#include "engine/render/ParticleSystem.h"

#include "engine/render/RenderWorld.h"
#include "engine/resources/TypeBuilder.h"
#include "engine/scene/Runtime.h"

namespace engine {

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
