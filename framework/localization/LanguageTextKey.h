#pragma once
// Binds the text widget on its object to one text key: the widget shows the
// current language's text for the key, refreshed on every language that
// becomes ready while the component is enabled. The widget's own text is the
// default, remembered on the first refresh, so a key missing from the table
// keeps what the widget showed.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ScopedConnection.h"
#include "framework/services/Language.h"

namespace Engine {
class FieldVisitor;
}

namespace Brenk::Localization {

class LanguageTextKey : public Engine::Component {
public:
    std::string text_key;
    std::string defaultValue;
    void Describe(Engine::FieldVisitor& v);

    // Shows the key's text; the language is not read (the manager's current table answers).
    void Refresh(Language language);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::ScopedConnection languageLoaded_;
};

}  // namespace Brenk::Localization
