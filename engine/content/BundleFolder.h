#pragma once
// The folder a platform's bundles live in, below streaming assets locally and
// below the version folder on a bundle server: the platform's name followed by
// "Bundles". Linux builds use "LinuxDesktopBundles" (the packer writes there).

#include <string>

#include "engine/platform/Application.h"

namespace Engine {

// "LinuxDesktop", "Android", "iOS"; the editor runs on Linux and reads the Linux bundles.
std::string PlatformName(RuntimePlatform platform);
// PlatformName + "Bundles".
std::string BundleFolderName(RuntimePlatform platform);

}  // namespace Engine
