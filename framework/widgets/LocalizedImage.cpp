/*
 * Chooses a sprite by language and hands it to the image. Start, later enables and the language
 * event all apply the choice through Show.
 */
#include "framework/widgets/LocalizedImage.h"

#include "engine/content/FieldVisitor.h"
#include "engine/ui/Image.h"
#include "framework/localization/LocalizationManager.h"

void LocalizedImageStruct::Describe(Engine::FieldVisitor& v) { v.Field("image", image).Field("language", language); }

void LocalizedImage::Describe(Engine::FieldVisitor& v) {
    v.Field("m_Img", m_Img).Field("m_DefaultImages", m_DefaultImages).Field("m_Images", m_Images);
}

std::shared_ptr<const Engine::Sprite> LocalizedImage::Localized() const {
    const Brenk::Language current = Brenk::LocalizationManager::GetLanguage();
    // The first match wins, even if its sprite is empty; the default is for languages without an
    // entry.
    for (const LocalizedImageStruct& entry : m_Images)
        if (entry.language == current) return entry.image.asset;
    return m_DefaultImages.asset;
}

void LocalizedImage::Start() {
    // From here on OnEnable shows the sprite itself; until then it leaves that to Start.
    started_ = true;
    Show();
}

void LocalizedImage::OnEnable() {
    languageLoaded_ = Brenk::LocalizationManager::OnLanguageLoaded().AddScoped(
        Brenk::Delegate<Brenk::Language>::Bind<&LocalizedImage::Show>(*this));
    // A language chosen while it was off shows at once.
    if (started_) Show();
}

void LocalizedImage::OnDisable() { languageLoaded_ = {}; }

// The parameter is there to fit the event; Localized asks for the current language itself.
void LocalizedImage::Show(Brenk::Language) {
    if (Engine::Image* image = m_Img.Get()) image->SetSprite(Localized());
}
