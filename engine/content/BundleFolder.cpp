/*
 * Turns a platform into its bundle folder name through one switch; a value outside the listed
 * cases ends up with the desktop name.
 */
#include "engine/content/BundleFolder.h"

namespace Engine {

std::string PlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhone: return "iOS";
        case RuntimePlatform::LinuxDesktop:
        case RuntimePlatform::Editor: return "LinuxDesktop";
    }
    return "LinuxDesktop";
}

std::string BundleFolderName(RuntimePlatform platform) { return PlatformName(platform) + "Bundles"; }

}  // namespace Engine
