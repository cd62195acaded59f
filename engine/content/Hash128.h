#pragma once
// A 128-bit hash as four 32-bit words: the content hash of bundles and the
// version key of the bundle cache. A version number v is the hash (0, 0, 0, v).
// Text form: 32 lower-case hex digits, word 0 first.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct Hash128 {
    std::array<std::uint32_t, 4> words{};

    // The hash of a version number: (0, 0, 0, version).
    static constexpr Hash128 FromVersion(std::uint32_t version) { return Hash128{{0, 0, 0, version}}; }
    // A content hash of bytes (MurmurHash3, x64 128-bit variant).
    static Hash128 Of(std::string_view bytes);
    // Parses 32 hex digits; nothing for any other text.
    [[nodiscard]] static std::optional<Hash128> Parse(std::string_view hex);

    bool IsZero() const { return words == std::array<std::uint32_t, 4>{}; }
    std::string ToString() const;
    constexpr bool operator==(const Hash128&) const = default;
};

}  // namespace Engine
