#pragma once
// Adds the localization components to the registry ("LanguageTextKey").

namespace Engine {
class ComponentRegistry;
}

namespace Brenk::Localization {

void RegisterLocalizationComponents(Engine::ComponentRegistry& registry);

}  // namespace Brenk::Localization
