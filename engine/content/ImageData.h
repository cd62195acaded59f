#pragma once
// The bytes of a PNG file loaded as an asset, with the size read from its header.
// Decoding the pixels is the drawing backend's business.

#include <string>

namespace Engine {

struct ImageData {
    std::string name;
    std::string bytes;  // the whole PNG file
    int width = 0;
    int height = 0;

    // The size from the PNG header; false (size untouched) for bytes that are not a PNG.
    [[nodiscard]] static bool ReadPngSize(const std::string& bytes, int& width, int& height);
};

}  // namespace Engine
