#pragma once
// One language of the language list: switched on it makes its language the
// current one. A toggle for a language the project does not offer hides itself;
// the current language's toggle is switched on at start.

#include "framework/services/Language.h"
#include "framework/services/ToggleButton.h"

namespace Engine {
class FieldVisitor;
}

namespace Brenk::Localization {

class LangToggle final : public ToggleButton {
public:
    Language lang = Language::English;

    bool Initialized() const { return initialized; }
    void Describe(Engine::FieldVisitor& v);

protected:
    void OnCreated() override;
    void OnValueChanged(bool on) override;

private:
    void OnEnable() override;
    void Start() override;

    // False until first enabled, so a value set while building the list chooses nothing.
    bool initialized = false;
};

}  // namespace Brenk::Localization
