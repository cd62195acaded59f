#pragma once
// A picture per language: the image shows the sprite of the first entry for the
// current language, else the default one. Shown at start and kept up to date
// while enabled (also with changes made while it was disabled).

#include <memory>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/Sprite.h"
#include "engine/core/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "framework/services/Language.h"

namespace Engine {
class FieldVisitor;
class Image;
}  // namespace Engine

struct LocalizedImageStruct {
    Engine::AssetRef<Engine::Sprite> image;
    Brenk::Language language = Brenk::Language::English;
    void Describe(Engine::FieldVisitor& v);
};

class LocalizedImage final : public Engine::Component {
public:
    Engine::Ref<Engine::Image> m_Img;
    Engine::AssetRef<Engine::Sprite> m_DefaultImages;
    std::vector<LocalizedImageStruct> m_Images;

    // The sprite for the current language.
    std::shared_ptr<const Engine::Sprite> Localized() const;

    void Describe(Engine::FieldVisitor& v);

private:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Show(Brenk::Language = Brenk::Language::None);

    bool started_ = false;
    Engine::ScopedConnection languageLoaded_;
};
