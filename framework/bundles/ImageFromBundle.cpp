/*
 * Puts a named sprite on the object's image when enabled, and listens for loaded languages only
 * while enabled and only for a localized bundle.
 */
#include "framework/bundles/ImageFromBundle.h"

#include <memory>

#include "engine/content/FieldVisitor.h"
#include "engine/content/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/bundles/BundlesManager.h"
#include "framework/bundles/ManagedBundle.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/Delegate.h"

namespace Brenk::AssetBundles {

void ImageFromBundle::Describe(Engine::FieldVisitor& v) { v.Field("sprite_name", sprite_name).Field("bundle", bundle); }

void ImageFromBundle::OnEnable() {
    // A component being removed because bundles are off may still be enabled; this keeps it from
    // asking for a bundle and logging an error.
    if (!IsBundleAllowed()) return;
    Refresh();
    const ManagedBundle* managed = BundlesManager::GetBundle(bundle);
    if (managed != nullptr && managed->localized)
        languageLoaded_ =
            LocalizationManager::OnLanguageLoaded().AddScoped(Delegate<Language>::Bind<&ImageFromBundle::Refresh>(*this));
}

// Assigning an empty connection drops the subscription, so a disabled widget isn't refreshed;
// OnEnable catches up on changes made meanwhile.
void ImageFromBundle::OnDisable() { languageLoaded_ = {}; }

// The language is unused and only makes the signature fit the event.
void ImageFromBundle::Refresh(Language) {
    Engine::Image* image = GetGameObject().GetComponent<Engine::Image>();
    const ManagedBundle* managed = BundlesManager::GetBundle(bundle);
    if (image == nullptr || managed == nullptr) return;
    std::shared_ptr<const Engine::Sprite> sprite;
    if (managed->TryLoadAsset<Engine::Sprite>(sprite_name, sprite)) image->SetSprite(std::move(sprite));
}

}  // namespace Brenk::AssetBundles
