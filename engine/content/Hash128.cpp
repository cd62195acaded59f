/*
 * Computes a 128-bit MurmurHash3 of a byte string and converts such hashes to and from hex text.
 * Of folds whole 16-byte blocks into two 64-bit lanes, then the leftover bytes and the length, and
 * cuts the lanes into four words. Parse and ToString are inverses up to letter case, since both
 * treat the top four bits of word 0 as the first digit.
 */
#include "engine/content/Hash128.h"

#include <cstring>

namespace Engine {
namespace {

constexpr std::uint64_t Rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

// Spreads the input bits over the whole word. Every step can be undone, so two different inputs
// never give the same result.
constexpr std::uint64_t Mix(std::uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ULL;
    k ^= k >> 33;
    return k;
}

std::uint64_t Load64(const unsigned char* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];  // little-endian on every host
    return v;
}

}  // namespace

Hash128 Hash128::Of(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t len = bytes.size();
    const std::size_t blocks = len / 16;
    std::uint64_t h1 = 0;
    std::uint64_t h2 = 0;
    constexpr std::uint64_t c1 = 0x87c37b91114253d5ULL;
    constexpr std::uint64_t c2 = 0x4cf5ad432745937fULL;

    for (std::size_t i = 0; i < blocks; ++i) {
        std::uint64_t k1 = Load64(data + i * 16);
        std::uint64_t k2 = Load64(data + i * 16 + 8);
        k1 *= c1; k1 = Rotl(k1, 31); k1 *= c2; h1 ^= k1;
        h1 = Rotl(h1, 27); h1 += h2; h1 = h1 * 5 + 0x52dce729;
        k2 *= c2; k2 = Rotl(k2, 33); k2 *= c1; h2 ^= k2;
        h2 = Rotl(h2, 31); h2 += h1; h2 = h2 * 5 + 0x38495ab5;
    }

    const unsigned char* tail = data + blocks * 16;
    std::uint64_t k1 = 0;
    std::uint64_t k2 = 0;
    const std::size_t rest = len & 15;
    // Tail bytes from index 8 on go to k2, lowest first: with rest 11, tail[10], tail[9] and
    // tail[8] shift by 16, 8 and 0.
    for (std::size_t i = rest; i > 8; --i) k2 ^= static_cast<std::uint64_t>(tail[i - 1]) << ((i - 9) * 8);
    if (rest > 8) { k2 *= c2; k2 = Rotl(k2, 33); k2 *= c1; h2 ^= k2; }
    for (std::size_t i = rest < 8 ? rest : 8; i > 0; --i) k1 ^= static_cast<std::uint64_t>(tail[i - 1]) << ((i - 1) * 8);
    if (rest > 0) { k1 *= c1; k1 = Rotl(k1, 31); k1 *= c2; h1 ^= k1; }

    // The length tells apart inputs whose tails differ only in trailing zero bytes, which add
    // nothing to k1 or k2.
    h1 ^= len; h2 ^= len;
    h1 += h2; h2 += h1;
    h1 = Mix(h1); h2 = Mix(h2);
    h1 += h2; h2 += h1;

    return Hash128{{static_cast<std::uint32_t>(h1 >> 32), static_cast<std::uint32_t>(h1),
                    static_cast<std::uint32_t>(h2 >> 32), static_cast<std::uint32_t>(h2)}};
}

std::optional<Hash128> Hash128::Parse(std::string_view hex) {
    if (hex.size() != 32) return std::nullopt;
    Hash128 h;
    for (std::size_t i = 0; i < 32; ++i) {
        const char c = hex[i];
        std::uint32_t v = 0;
        if (c >= '0' && c <= '9') v = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f') v = static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') v = static_cast<std::uint32_t>(c - 'A' + 10);
        else return std::nullopt;
        // Eight digits shift through each word, so the first one ends up in the top four bits.
        h.words[i / 8] = (h.words[i / 8] << 4) | v;
    }
    return h;
}

std::string Hash128::ToString() const {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out(32, '0');
    for (std::size_t i = 0; i < 32; ++i) out[i] = digits[(words[i / 8] >> (28 - 4 * (i % 8))) & 0xf];
    return out;
}

}  // namespace Engine
