/*
 * Hands out raster ids from one atomic counter, starting at 1.
 */
#include "engine/desktop/Raster.h"

#include <atomic>

namespace Engine {

std::uint64_t NextRasterId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace Engine
