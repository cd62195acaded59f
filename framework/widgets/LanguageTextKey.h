#pragma once
// Binds the text widget on the same object to one key: it shows the key's text
// in the current language while enabled and follows every language change. A
// key missing from the table keeps the widget's own text (remembered on the
// first refresh).

#include <string>

#include "engine/core/Component.h"
#include "engine/base/Event.h"
#include "framework/services/Language.h"

namespace Engine {
class FieldVisitor;
}

namespace Brenk::Localization {

class LanguageTextKey : public Engine::Component {
public:
    std::string text_key;
    std::string defaultValue;

    // The argument is not read: the text always comes from the current table.
    void Refresh(Language language);

    void Describe(Engine::FieldVisitor& v);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool defaultTaken_ = false;
    Engine::ScopedConnection languageLoaded_;
};

}  // namespace Brenk::Localization
