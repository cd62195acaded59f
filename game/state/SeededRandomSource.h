#pragma once
// A uniform source over a Mersenne twister: seeded from the device when made
// without a seed, else repeatable.

#include <cstdint>
#include <random>

#include "game/state/IRandomSource.h"

namespace QuenbyKids::Molari::Core::Services {

class SeededRandomSource final : public IRandomSource {
public:
    SeededRandomSource() : engine_(std::random_device{}()) {}
    explicit SeededRandomSource(std::uint32_t seed) : engine_(seed) {}

    float Value() override { return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine_); }

private:
    std::mt19937 engine_;
};

}  // namespace QuenbyKids::Molari::Core::Services
