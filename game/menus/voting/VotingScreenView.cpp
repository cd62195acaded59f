/*
 * Keeps the chosen star count and shows it on the row of stars. A star's click arrives at
 * VoteSelected, which relights the row, shows or hides the confirm button and stores the count;
 * the confirm button later sends that stored count on. Creation and destruction pair the
 * subscriptions, while enabling and disabling pair the start and stop of the voice line.
 */
#include "game/menus/voting/VotingScreenView.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/StreamGroup.h"
#include "framework/localization/LocalizationManager.h"
#include "game/menus/voting/VoteItem.h"

namespace QuenbyKids::Molari::UI::Views {

void VotingScreenView::Describe(Engine::FieldVisitor& v) {
    DescribeScreen(v);
    v.Field("_voteItems", _voteItems).Field("_voteButton", _voteButton);
    v.Field("_headerText", _headerText).Field("_buttonText", _buttonText);
}

void VotingScreenView::OnViewCreated() {
    SetIsPopup(true);
    BaseScreenView::OnViewCreated();
    for (auto& item : _voteItems)
        if (auto* star = item.Get()) star->OnVote.AddListener(this, &VotingScreenView::VoteSelected);
    if (auto* button = _voteButton.Get()) {
        // Nothing is chosen yet, so the button stays hidden until VoteSelected gets a count above
        // 0.
        button->GetGameObject().SetActive(false);
        button->OnClick().Connect(this, &VotingScreenView::Vote);
    }
    Localize();
    languageLoaded_ = Brenk::LocalizationManager::OnLanguageLoaded().AddScoped(
        Brenk::Delegate<Brenk::Language>::Bind<&VotingScreenView::OnLanguageLoaded>(*this));
}

void VotingScreenView::OnViewDestroy() {
    languageLoaded_ = {};
    // The stars are separate components with their own signals, so this view must take itself off
    // each one it joined.
    for (auto& item : _voteItems)
        if (auto* star = item.Get()) star->OnVote.RemoveListener(this, &VotingScreenView::VoteSelected);
    if (auto* button = _voteButton.Get()) button->OnClick().Disconnect(this, &VotingScreenView::Vote);
    BaseScreenView::OnViewDestroy();
}

void VotingScreenView::OnEnable() {
    BaseScreenView::OnEnable();
    Brenk::AudioController::PlaySound(VOICE, Brenk::StreamGroup::VOICE, 1.0f, false);
}

void VotingScreenView::OnDisable() {
    BaseScreenView::OnDisable();
    // Audio that never started has nothing of ours to stop; asking would start it while the world closes.
    if (Brenk::AudioController::IsStarted()) Brenk::AudioController::StopSound(VOICE, Brenk::StreamGroup::VOICE);
}

// Also called by the mediator with 0 to reset the prompt: the stars numbered from 1 go dark and
// the button disappears.
void VotingScreenView::VoteSelected(int stars) {
    Engine::Log::Info("Stars choosen: " + std::to_string(stars));
    for (auto& item : _voteItems)
        if (auto* star = item.Get()) star->SetStars(stars);
    // Hiding the button at 0 keeps a click on it from confirming a vote without stars.
    if (auto* button = _voteButton.Get()) button->GetGameObject().SetActive(stars > 0);
    _currentStars = stars;
}

void VotingScreenView::Localize() {
    auto set = [](Engine::Text* text, const char* key) {
        if (text == nullptr) return;
        text->SetText(Brenk::LocalizationManager::GetString(key));
        // Written for each language, so leaving Arabic restores the left-to-right direction.
        text->SetRightToLeft(Brenk::LocalizationManager::GetLanguage() == Brenk::Language::Arabic);
    };
    set(_headerText.Get(), HEADER_KEY);
    set(_buttonText.Get(), BUTTON_KEY);
}

}  // namespace QuenbyKids::Molari::UI::Views
