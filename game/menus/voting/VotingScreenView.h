#pragma once
// The rating prompt: a row of stars and a confirm button shown once a star is
// chosen. Confirming raises OnVote with the stars; the voice line "302" plays
// while the popup is active.
//
// Scene fields: "_voteItems" (VoteItem list), "_voteButton" (Button),
// "_headerText", "_buttonText" (Text), and those of BaseScreenView.

#include <vector>

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/base/ScopedConnection.h"
#include "engine/inject/Signal.h"
#include "framework/services/Language.h"
#include "game/shell/BaseScreenView.h"

namespace Engine {
class Text;
}

namespace QuenbyKids::Molari::UI {
class VoteItem;
}

namespace QuenbyKids::Molari::UI::Views {

class VotingScreenView final : public BaseScreenView {
public:
    static constexpr const char* HEADER_KEY = "TIME_TO_VOTE";
    static constexpr const char* BUTTON_KEY = "CONFIRM";
    static constexpr const char* VOICE = "302";

    Engine::Owned<VotingScreenView, Engine::Inject::Signal<int>> OnVote;

    void Describe(Engine::FieldVisitor& v);

    void VoteSelected(int stars);
    void Vote() { OnVote.Dispatch(_currentStars); }
    int CurrentStars() const { return _currentStars; }
    Engine::Button* VoteButton() const { return _voteButton.Get(); }
    const std::vector<Engine::Ref<VoteItem>>& VoteItems() const { return _voteItems; }

protected:
    void OnViewCreated() override;
    void OnViewDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Localize();
    void OnLanguageLoaded(Brenk::Language) { Localize(); }

    std::vector<Engine::Ref<VoteItem>> _voteItems;
    Engine::Ref<Engine::Button> _voteButton;
    Engine::Ref<Engine::Text> _headerText;
    Engine::Ref<Engine::Text> _buttonText;
    int _currentStars = 0;
    Engine::ScopedConnection languageLoaded_;
};

}  // namespace QuenbyKids::Molari::UI::Views
