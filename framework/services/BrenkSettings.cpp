#include "framework/services/BrenkSettings.h"

#include <memory>
#include <optional>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "framework/services/AwakeStatic.h"
#include "framework/services/StaticState.h"
#include "framework/services/Utils.h"

namespace Brenk {
namespace {

std::optional<BrenkSettingsData> g_container;

void Reset() { BrenkSettings::ResetStatic(); }
const bool g_registered = (StaticState::OnReset(&Reset), true);

}  // namespace

void BrenkSettings::Init() {
    (void)g_registered;
    std::shared_ptr<const BrenkSettingsData> loaded;
    if (Engine::Content* content = StaticState::GetContent()) loaded = content->Load<BrenkSettingsData>(kResourcePath);
    g_container = loaded ? *loaded : BrenkSettingsData{};
    AwakeStatic::SetEnabled(g_container->static_awake_initialization);
}

BrenkSettingsData& BrenkSettings::settings() {
    if (!g_container) Init();
    return *g_container;
}

bool BrenkSettings::IsLoaded() { return g_container.has_value(); }

bool BrenkSettings::AllowedAssetBundles() {
    if (Utils::isEditor() && EditorBrenkSettings::settings != nullptr &&
        !EditorBrenkSettings::settings->allow_asset_bundles_in_editor)
        return false;
    return settings().asset_bundle_storage_enabled;
}

void BrenkSettings::ResetStatic() {
    g_container.reset();
    isUnlockedProgress = false;
    AwakeStatic::SetEnabled(true);
}

}  // namespace Brenk
