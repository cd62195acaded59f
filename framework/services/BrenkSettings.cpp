/*
 * Keeps one settings record per World and loads it lazily. settings() calls Init when no record is
 * held, Init copies the loaded resource or the defaults into the World's state and passes the
 * start-up flag to AwakeStatic, and ResetStatic undoes both.
 */
#include "framework/services/BrenkSettings.h"

#include <memory>
#include <optional>

#include "engine/content/Content.h"
#include "engine/base/Log.h"
#include "framework/services/AwakeStatic.h"
#include "framework/services/StaticState.h"
#include "framework/services/Utils.h"

namespace Brenk {
namespace {

// The loaded record, in the World's framework state.
struct Loaded {
    std::optional<BrenkSettingsData> record;
};

void Reset() { BrenkSettings::ResetStatic(); }
// The comma expression registers Reset while static variables are initialised; the flag only gives
// that call a place to run.
const bool g_registered = (StaticState::OnReset(&Reset), true);

}  // namespace

// Calling this again replaces the held record, including changes made through settings().
void BrenkSettings::Init() {
    (void)g_registered;
    std::shared_ptr<const BrenkSettingsData> loaded;
    if (Engine::Content* content = StaticState::GetContent()) loaded = content->Load<BrenkSettingsData>(kResourcePath);
    auto& record = StaticState::Part<Loaded>().record;
    record = loaded ? *loaded : BrenkSettingsData{};
    AwakeStatic::SetEnabled(record->static_awake_initialization);
}

BrenkSettingsData& BrenkSettings::settings() {
    auto& record = StaticState::Part<Loaded>().record;
    if (!record) Init();
    return *record;
}

bool BrenkSettings::IsLoaded() {
    const Loaded* loaded = StaticState::FindPart<Loaded>();
    return loaded != nullptr && loaded->record.has_value();
}

bool BrenkSettings::AllowedAssetBundles() {
    // The editor switch can only forbid bundles; when it allows them or is absent, the project
    // setting decides.
    if (Utils::isEditor() && EditorBrenkSettings::settings != nullptr &&
        !EditorBrenkSettings::settings->allow_asset_bundles_in_editor)
        return false;
    return settings().asset_bundle_storage_enabled;
}

void BrenkSettings::ResetStatic() {
    if (Loaded* loaded = StaticState::FindPart<Loaded>()) loaded->record.reset();
    isUnlockedProgress = false;
    AwakeStatic::SetEnabled(true);
}

}  // namespace Brenk
