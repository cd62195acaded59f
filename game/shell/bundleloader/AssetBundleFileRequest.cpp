#include "game/shell/bundleloader/AssetBundleFileRequest.h"

#include <system_error>

#include "engine/content/BundleStore.h"
#include "engine/base/Log.h"

namespace Quenby::Core {

AssetBundleFileRequest::AssetBundleFileRequest(Engine::BundleStore& store, const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        Engine::Log::Error("No asset bundle file at " + file.string());
        return;
    }
    bundle_ = store.LoadFromFile(file);
}

}  // namespace Quenby::Core
