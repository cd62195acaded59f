#include "framework/startup/InitLocalization.h"

#include "framework/bundles/LocalizationBundles.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationResources.h"
#include "framework/services/AwakeStatic.h"
#include "framework/services/BrenkSettings.h"
#include "framework/startup/LangTextLoadable.h"

namespace Brenk::Localization {

void InitLocalization::Init() {
    AwakeStatic::Done<InitLocalization>();
    // Texts started while the zero scene is up ride the first transition.
    LocalizationManager::SetZeroSceneLoad(&LangTextLoadable::QueueOnZeroScene);
    // With bundle storage on, voice and sounds come from bundles; texts are read the same either way.
    if (BrenkSettings::AllowedAssetBundles())
        LocalizationManager::Initialize(std::make_unique<AssetBundles::LocalizationBundles>(), Language::None);
    else
        LocalizationManager::Initialize(std::make_unique<LocalizationResources>(), Language::None);
}

}  // namespace Brenk::Localization
