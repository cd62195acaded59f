#pragma once
// Loads the project settings record "ProjectSettings" from the built-in
// resources once, at first use, and hands it out for the whole run. A missing
// (or unreadable, logged by the loader) record gives the defaults. Loading it
// copies static_awake_initialization into AwakeStatic.

#include "framework/services/BrenkSettingsData.h"
#include "framework/services/EditorBrenkSettingsData.h"

namespace Brenk {

class BrenkSettings {
public:
    static constexpr std::string_view kResourcePath = "ProjectSettings";

    // The loaded record (loads it on first use). Mutable: the bundle manifest
    // may replace available_languages.
    static BrenkSettingsData& settings();
    static void Init();
    static bool IsLoaded();
    // Outside the editor: asset_bundle_storage_enabled; inside it, also the editor switch.
    static bool AllowedAssetBundles();

    // Debug switches of the modules' ordinary log lines (for ModuleLog).
    static bool SceneLoaderDebug() { return settings().scene_loader_debug; }
    static bool AudioControllerDebug() { return settings().audio_controller_debug; }

    // Set by the hidden developer window; shows every toy as available.
    static inline bool isUnlockedProgress = false;

    // Forgets the record (the World's teardown and tests).
    static void ResetStatic();
};

// Filled only inside the editor; null in every built application.
class EditorBrenkSettings {
public:
    static inline const EditorBrenkSettingsData* settings = nullptr;
};

}  // namespace Brenk
