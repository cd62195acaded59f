#pragma once
// The older text component: the text widget on the same object shows the text of
// a fixed alias, whose member name is the key. Kept for old scenes; new ones use
// LanguageTextKey.

#include <span>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/base/Event.h"
#include "framework/services/Language.h"

namespace Brenk::Localization {

class LanguageText final : public Engine::Component {
public:
    enum class AliasNames { play_btn = 0 };

    AliasNames alias = AliasNames::play_btn;

    void Refresh(Language language);

    void Describe(Engine::FieldVisitor& v) { v.Field("alias", alias); }

private:
    void OnEnable() override;
    void OnDisable() override;

    Engine::ScopedConnection languageLoaded_;
};

std::span<const Engine::EnumName<LanguageText::AliasNames>> EnumNames(LanguageText::AliasNames);

}  // namespace Brenk::Localization
