#pragma once
// The visit photos on disk: "vup_molari_<n>.png" in the persistent-data folder,
// numbered from 1 by the save's screenshot count. The toy step writes them, the
// album reads them back; a number whose file is gone is simply not shown.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/content/ImageData.h"

namespace Engine {
struct Paths;
}

namespace QuenbyKids::Molari::Core {

class PhotoFiles {
public:
    static constexpr const char* SCREENSHOT_NAME = "vup_molari_";
    static constexpr const char* SCREENSHOT_FILE_EXTENSION = ".png";
    // Far above a screen's PNG; a larger file is not a photo of ours.
    static constexpr std::size_t kMaxPhotoBytes = 64u << 20;

    static std::string FileName(std::int32_t number);
    static std::filesystem::path PathOf(const Engine::Paths& paths, std::int32_t number);
    // The photo's bytes and size; nothing, with an error naming the file, when it is
    // missing, unreadable or not a PNG of some size.
    static std::optional<Engine::ImageData> Read(const std::filesystem::path& file);
};

}  // namespace QuenbyKids::Molari::Core
