/*
 * Emits and moves short-lived particles in a flat list that never grows past maxParticles. Play
 * opens a pass with the burst; each Simulate step then ages and moves the living particles before
 * adding new ones, so newcomers start the next step at the origin with age 0. Changes to the list
 * are reported through MarkDrawnChanged.
 */
#include "engine/animation/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

void ParticleSystem::Describe(FieldVisitor& v) {
    v.Field("duration", duration)
        .Field("loop", loop)
        .Field("rate", rate)
        .Field("burst", burst)
        .Field("lifetime", lifetime)
        .Field("speed", speed)
        .Field("direction", direction)
        .Field("spread", spread)
        .Field("maxParticles", maxParticles)
        .Field("size", size)
        .Field("color", color)
        .Field("playOnAwake", playOnAwake)
        .Field("unscaledTime", unscaledTime);
}

void ParticleSystem::Awake() {
    // Room for the most particles up front: steady frames allocate nothing.
    particles_.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
    seed_ ^= static_cast<std::uint32_t>(GetGameObject().InstanceId() * 2654435761u);
    // Zero would stay zero through every xorshift step.
    if (seed_ == 0) seed_ = 1;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    const Time& t = GetWorld().GetTime();
    Simulate(unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void ParticleSystem::Play() {
    // Reserved again, since maxParticles is a public field that may have grown after Awake.
    particles_.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
    // Calling Play during emission leaves the current pass running, without a second burst.
    if (!playing_ || !emitting_) {
        elapsed_ = 0.0f;
        owed_ = 0.0f;
        Emit(burst);
    }
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    if (!particles_.empty()) MarkDrawnChanged();
    particles_.clear();
}

bool ParticleSystem::IsPlaying() const { return playing_ && (emitting_ || !particles_.empty()); }

void ParticleSystem::Emit(int count) {
    if (count > 0 && static_cast<int>(particles_.size()) < maxParticles) MarkDrawnChanged();
    const Vec3 origin = GetTransform().Position();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // With direction 90 and spread 60 the angles run from 60 up to just under 120 degrees.
        const float angle = (direction + (Random01() - 0.5f) * spread) * kDegToRad;
        const Vec3 velocity{std::cos(angle) * speed, std::sin(angle) * speed, 0.0f};
        particles_.push_back(Particle{origin, velocity, 0.0f, lifetime});
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    if (!particles_.empty()) MarkDrawnChanged();  // they move, age and die
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, and i stays put so that it gets its own step. List
            // order is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.position = p.position + p.velocity * dt;
        ++i;
    }
    if (emitting_) {
        // Without looping, only time inside the pass counts: at 0.9 of 1 second, a 0.25 step emits
        // for 0.1.
        const float emitTime = std::min(dt, std::max(0.0f, duration - elapsed_));
        owed_ += rate * (loop ? dt : emitTime);
        // At rate 10 a 0.25 step owes 2.5: two are emitted and 0.5 is carried over.
        const int count = static_cast<int>(owed_);
        owed_ -= static_cast<float>(count);
        Emit(count);
        elapsed_ += dt;
        if (elapsed_ >= duration) {
            // A zero duration ends emission even when looping, which also keeps fmod from dividing
            // by zero.
            if (loop && duration > 0.0f) {
                elapsed_ = std::fmod(elapsed_, duration);
                Emit(burst);
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

float ParticleSystem::Random01() {
    // xorshift32: deterministic per object, no shared state between systems
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

}  // namespace Engine
