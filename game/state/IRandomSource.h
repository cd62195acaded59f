#pragma once
// Uniform random numbers for choices that tests must be able to repeat.

namespace QuenbyKids::Molari::Core::Services {

class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    // A number in [0, 1].
    virtual float Value() = 0;
};

}  // namespace QuenbyKids::Molari::Core::Services
