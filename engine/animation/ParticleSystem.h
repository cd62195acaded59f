#pragma once
// Simple simulated particles: emitted at the object's world position (move the
// object to move the effect), flying straight at a speed within a spread of
// directions, living for a lifetime. Nothing is drawn here; the desktop
// backend draws them as small sprites of the system's size and colour.
//
// Playing: emits `burst` particles at once, then `rate` per second for
// `duration` seconds (again and again when looping). Stop ends emission at
// once (the flying particles live out their lives, unless cleared). A
// finished system that is not looping reports playing until its last particle dies.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/base/Math.h"

namespace Engine {

class FieldVisitor;

struct Particle {
    Vec3 position;  // world
    Vec3 velocity;  // units per second
    float age = 0.0f;
    float lifetime = 1.0f;
};

class ParticleSystem : public Component {
public:
    // ---- Settings (fields of templates)
    float duration = 1.0f;     // seconds of emission per pass
    bool loop = false;
    float rate = 10.0f;        // particles per second while emitting
    int burst = 0;             // particles at the start of each pass
    float lifetime = 1.0f;     // seconds
    float speed = 100.0f;      // units per second
    float direction = 90.0f;   // degrees, 0 = +x, 90 = up
    float spread = 360.0f;     // degrees around `direction`
    int maxParticles = 100;    // emission stops at this many alive
    float size = 10.0f;
    Color color = Color::White();
    bool playOnAwake = false;
    bool unscaledTime = false;

    // ---- Control
    void Play();
    // Ends emission; with `clear` the flying particles vanish too.
    void Stop(bool clear = false);
    void Clear();
    // Emits `count` particles now, playing or not (up to maxParticles).
    void Emit(int count);
    bool IsPlaying() const;
    bool IsEmitting() const { return emitting_; }
    std::size_t ParticleCount() const { return particles_.size(); }
    std::span<const Particle> Particles() const { return particles_; }

    // One step of `dt` seconds; Update calls it with the frame's delta.
    void Simulate(float dt);

    // Template fields: the settings above, by their names.
    void Describe(FieldVisitor& v);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    float Random01();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float elapsed_ = 0.0f;   // seconds into the current pass
    float owed_ = 0.0f;      // fractional particles carried to the next step
    std::uint32_t seed_ = 0x9E3779B9u;
};

}  // namespace Engine
