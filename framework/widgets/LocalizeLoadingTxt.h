#pragma once
// The loading caption: the text of "LOADING" in the current language, right to
// left in Arabic. Before any text table is in it shows "Loading..." and looks
// again every 0.1 s of real time until one is there. Follows language changes
// from creation to destruction.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/tween/Tween.h"
#include "framework/services/Language.h"

namespace Engine {
class FieldVisitor;
class Text;
}  // namespace Engine

class LocalizeLoadingTxt final : public Engine::Component {
public:
    static constexpr std::string_view kKey = "LOADING";
    static constexpr std::string_view kWaitingText = "Loading...";
    static constexpr float kRetrySeconds = 0.1f;

    Engine::Ref<Engine::Text> _text;

    void Localize();
    // A look again is planned (no table yet).
    bool IsWaiting() const { return retry_.IsActive(); }

    void Describe(Engine::FieldVisitor& v);

private:
    void Awake() override;
    void OnDestroy() override;
    void OnLanguageLoaded(Brenk::Language) { Localize(); }

    Engine::ScopedConnection languageLoaded_;
    Engine::Tween retry_;
};
