#include "game/shell/Utility.h"

namespace Quenby::Core {

std::string Utility::GetPlatformForAssetBundles(Engine::RuntimePlatform platform) {
    switch (platform) {
        case Engine::RuntimePlatform::Android: return "Android";
        case Engine::RuntimePlatform::IPhone: return "iOS";
        // The desktop build and its editor are both Linux here.
        case Engine::RuntimePlatform::LinuxDesktop:
        case Engine::RuntimePlatform::Editor: return "Linux";
    }
    return {};
}

}  // namespace Quenby::Core
