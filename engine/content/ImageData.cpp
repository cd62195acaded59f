/*
 * Takes a PNG's width and height straight from its first 24 bytes, without decoding the image.
 */
#include "engine/content/ImageData.h"

#include <cstdint>
#include <cstring>

namespace Engine {

bool ImageData::ReadPngSize(const std::string& bytes, int& width, int& height) {
    // Signature, then the IHDR chunk: length (13), "IHDR", width, height (big-endian).
    static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), signature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return false;
    // The cast keeps a byte of 0x80 or more from sign-extending over the higher bytes.
    auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    const std::uint32_t w = be32(16);
    const std::uint32_t h = be32(20);
    // The upper bound is the largest int, so the casts below keep the value.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace Engine
