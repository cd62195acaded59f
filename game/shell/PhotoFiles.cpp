/*
 * Names and locates the numbered photos, and reads one back with its dimensions checked but its
 * PNG bytes passed on undecoded.
 */
#include "game/shell/PhotoFiles.h"

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Paths.h"

namespace QuenbyKids::Molari::Core {

std::string PhotoFiles::FileName(std::int32_t number) {
    return std::string(SCREENSHOT_NAME) + std::to_string(number) + SCREENSHOT_FILE_EXTENSION;
}

std::filesystem::path PhotoFiles::PathOf(const Engine::Paths& paths, std::int32_t number) {
    return paths.persistentData / FileName(number);
}

std::optional<Engine::ImageData> PhotoFiles::Read(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    // The limit is 64 << 20 = 67108864 bytes.
    Engine::AtomicFile::Contents read = Engine::AtomicFile::ReadRegular(file, kMaxPhotoBytes);
    if (read.status != Engine::AtomicFile::ReadStatus::Ok) {
        const std::string why = read.status == Engine::AtomicFile::ReadStatus::Missing ? "no such file" : read.error;
        Engine::Log::Error(name);
        Engine::Log::Error("Cannot read the photo: " + why);
        return std::nullopt;
    }
    Engine::ImageData image;
    // The dimensions go straight into the image, so a width or height of 0 is refused here along
    // with unparsable data.
    if (!Engine::ImageData::ReadPngSize(read.bytes, image.width, image.height) || image.width <= 0 || image.height <= 0) {
        Engine::Log::Error(name);
        Engine::Log::Error("Cannot read the photo: not a PNG image");
        return std::nullopt;
    }
    image.name = name;
    // Moved only after the size check, which still needed the buffer.
    image.bytes = std::move(read.bytes);
    return image;
}

}  // namespace QuenbyKids::Molari::Core
