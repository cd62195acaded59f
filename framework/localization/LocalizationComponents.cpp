/*
 * Registers LanguageTextKey under its own class name, the text by which the registry knows it.
 */
#include "framework/localization/LocalizationComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "framework/localization/LanguageTextKey.h"

namespace Brenk::Localization {

void RegisterLocalizationComponents(Engine::ComponentRegistry& registry) { registry.Add<LanguageTextKey>("LanguageTextKey"); }

}  // namespace Brenk::Localization
