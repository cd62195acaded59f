#pragma once
// The game's signal classes: one class per event, each a plain signal with its
// payload types. Most are single instances of the game-wide context (shared with
// every context); UIBlockSignal and VoteSignal are the game-wide context's own;
// EnableToolForDiseaseSignal belongs to the treatment scene's context; views make
// their own ToyPointerClickSignal and PuzzleCombinedSignal instances, held as
// Engine::Owned<TheView, ...> so only the view dispatches them. They are
// dispatched and heard on the main thread; a listener that throws ends that dispatch.

#include <string>

#include "engine/inject/Signal.h"
#include "game/shell/SignalPayloads.h"

namespace QuenbyKids::Molari::Core {

template <class... Args>
using GameSignal = Engine::Inject::Signal<Args...>;

// true lowers the transition curtain, false raises it.
class FakeLoaderSignal : public GameSignal<bool> {};
// The player confirmed going home from the current activity.
class GoHomeSignal : public GameSignal<> {};
// Show (true) or hide the home button.
class ToggleHomeButtonSignal : public GameSignal<bool> {};
// Block input for the given number of seconds.
class UIBlockSignal : public GameSignal<float> {};
// Play the confetti effect.
class NeedConfettiSignal : public GameSignal<> {};
class ItemWonSignal : public GameSignal<ItemModelPtr> {};
class ItemRecievedSignal : public GameSignal<ItemModelPtr> {};
// Carries an unlock identifier.
class ItemUnlockedSignal : public GameSignal<std::string> {};
class MessagePopupClosedSignal : public GameSignal<> {};
class PopupNeedsAdsSignal : public GameSignal<> {};
// A network action found no connection.
class BadConnectionSignal : public GameSignal<> {};
class PatientChangeSignal : public GameSignal<PatientModelPtr> {};
// Carries the stars of a vote.
class VoteSignal : public GameSignal<int> {};
// Carries the action a parental gate guards; its command runs it.
class ParentControlSignal : public GameSignal<GuardedAction> {};
// Whether the parental gate was passed.
class ParentControlCheckSignal : public GameSignal<bool> {};
class ShowParentPanelSignal : public GameSignal<> {};
class OnBannerShownSignal : public GameSignal<> {};
class InterstitialAdsShownSignal : public GameSignal<> {};
class CallConsentSignal : public GameSignal<> {};
// A toy's puzzle has been assembled.
class PuzzleCombinedSignal : public GameSignal<ToyConfigPtr, UI::ToyAppearance*> {};
// The next stage of a disease, whose second tools are to be enabled.
class EnableToolForDiseaseSignal : public GameSignal<DiseaseConfigPtr> {};
// A toy view, with itself, when it is clicked.
class ToyPointerClickSignal : public GameSignal<UI::Views::IToyView*> {};

}  // namespace QuenbyKids::Molari::Core
