/*
 * Starts localization with the resource-backed storage; passing Language::None makes the manager
 * call the storage's InitLanguage without a language.
 */
#include "framework/localization/InitLocalization.h"

#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationResources.h"
#include "framework/services/AwakeStatic.h"

namespace Brenk::Localization {

void InitLocalization::Init() {
    AwakeStatic::Done<InitLocalization>();
    LocalizationManager::Initialize(std::make_unique<LocalizationResources>(), Language::None);
}

}  // namespace Brenk::Localization
