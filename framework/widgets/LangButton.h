#pragma once
// The language setting's button: the current language's flag on its image and
// its caption on an optional text, both following language changes. The flags
// are sprites named after languages; SpawnToggles builds one language toggle per
// flag under the list's parent. With a single offered language the whole
// setting is hidden.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Sprite.h"
#include "engine/core/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "framework/services/Language.h"

namespace Engine {
class FieldVisitor;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Brenk::Localization {

class LangButton final : public Engine::Component {
public:
    // ---- Set in the scene
    std::vector<Engine::AssetRef<Engine::Sprite>> lang_array;
    Engine::Ref<Engine::GameObject> parentSettings;
    Engine::Ref<Engine::GameObject> toggles_parrent;
    Engine::AssetRef<Engine::ObjectTemplate> toggle_template;
    Engine::Ref<Engine::Text> language_text;

    // Language to its flag's index in lang_array, from the sprites' names.
    std::map<Language, int> lang_icons;

    void SetSprite(Language lang);
    // The flag, or none (with an error line).
    std::shared_ptr<const Engine::Sprite> GetLangSprite(Language lang);
    static std::string GetLangText(Language lang);
    Engine::Image* GetButtonImage() const { return img.Get(); }
    void SpawnToggles();
    void ParseIcons();

    void Describe(Engine::FieldVisitor& v);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Engine::Ref<Engine::Image> img;
    bool iconsParsed_ = false;
    Engine::ScopedConnection languageLoaded_;
};

}  // namespace Brenk::Localization
