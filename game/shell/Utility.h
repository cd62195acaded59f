#pragma once

#include <string>

#include "engine/platform/Application.h"

namespace Quenby::Core {

class Utility {
public:
    // The folder name used for asset bundles of a run-time platform; empty for none.
    static std::string GetPlatformForAssetBundles(Engine::RuntimePlatform platform);
};

}  // namespace Quenby::Core
