/*
 * Supplies the stored World, so callers pass only file and size factor.
 */
#include "app/DeveloperCapture.h"

#include "engine/core/World.h"

namespace App {

bool DeveloperCapture::CaptureToPng(const std::filesystem::path& file, int sizeFactor) {
    return capture_.CaptureToPng(world_, file, sizeFactor);
}

}  // namespace App
