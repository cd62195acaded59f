#pragma once
// What a developer start asks of the run (the game's "--cures N" and
// "--seed S"): a prepared save with N cures in place of the stored one, so the
// patient generator unlocks the tools of that many cures, and a seed for the
// game's one random source, so the same patients and tools are drawn again.
// The root context reads both when it makes its bindings.

#include <cstdint>
#include <memory>
#include <optional>

namespace QuenbyKids::Molari::Saving {
class ISaveEnvironment;
class ISaveProvider;
}  // namespace QuenbyKids::Molari::Saving

namespace QuenbyKids::Molari::Core {

class DeveloperStart {
public:
    static void RequestCures(std::int32_t cures) { cures_ = cures; }
    static const std::optional<std::int32_t>& RequestedCures() { return cures_; }
    static void RequestSeed(std::uint32_t seed) { seed_ = seed; }
    static const std::optional<std::uint32_t>& RequestedSeed() { return seed_; }
    static void Clear() {
        cures_.reset();
        seed_.reset();
    }

    // Stores a new record whose only change from the defaults is `cures` cures, over the stored one.
    static void PrepareSave(Saving::ISaveProvider& provider, std::shared_ptr<const Saving::ISaveEnvironment> environment,
                            std::int32_t cures);

private:
    static inline std::optional<std::int32_t> cures_;
    static inline std::optional<std::uint32_t> seed_;
};

}  // namespace QuenbyKids::Molari::Core
