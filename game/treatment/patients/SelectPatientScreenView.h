#pragma once
// The patient-choice screen: one portrait per patient under the list's layout,
// each with a random background; the portrait at the tutorial index (0 or 3,
// drawn at each Init) carries the hand. Names follow the player's language,
// right to left for Arabic. A chosen portrait's patient comes out as OnSelected.
//
// Scene fields: "_container", "_selectPrefab" (template of a PatientPortraitView),
// "_conveyorScreen" (ConveyorScreenView), "_patientSlider" (PatientSlider).

#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/base/ScopedConnection.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "framework/services/Language.h"
#include "game/shell/SignalPayloads.h"

namespace Engine {
class FieldVisitor;
class GameObject;
struct Sprite;
}  // namespace Engine

namespace QuenbyKids::Molari::Core::Services {
class IRandomSource;
}

namespace QuenbyKids::Molari::Saving {
class ISaveManager;
}

namespace QuenbyKids::Molari::UI {
class PatientPortraitView;
class PatientSlider;
}  // namespace QuenbyKids::Molari::UI

namespace QuenbyKids::Molari::UI::Views {

class ConveyorScreenView;

class SelectPatientScreenView final : public Engine::Inject::View {
public:
    using Sprites = std::span<const Engine::AssetRef<Engine::Sprite>>;

    static constexpr int TUTORIAL_STEP = 3;

    Engine::Owned<SelectPatientScreenView, Engine::Inject::Signal<>> OnOpen;
    Engine::Owned<SelectPatientScreenView, Engine::Inject::Signal<Core::PatientModelPtr>> OnSelected;

    // Shows or hides the object; showing dispatches OnOpen afterwards.
    void Toggle(bool show);
    // Rebuilds every portrait.
    void Init(std::span<const Core::PatientModelPtr> patients, Sprites backgroundSprites,
              std::shared_ptr<Saving::ISaveManager> saveManager);
    void OnPatienSelected(Core::PatientModelPtr patient) { OnSelected.Dispatch(std::move(patient)); }
    // Each portrait's name again, in the current language.
    void Localize();

    // The portraits in patient order.
    std::vector<PatientPortraitView*> Portraits() const;
    int TutorialIndex() const { return tutorialIndex_; }
    PatientSlider* Slider() const { return _patientSlider.Get(); }

    void Inject(Engine::Inject::Injector& in) override;
    void Describe(Engine::FieldVisitor& v);

protected:
    void OnViewCreated() override;
    void OnViewDestroy() override;

private:
    void OnLanguageLoaded(Brenk::Language) { Localize(); }
    void ClearPortraits();

    Engine::Ref<Engine::GameObject> _container;
    Engine::AssetRef<Engine::ObjectTemplate> _selectPrefab;
    Engine::Ref<ConveyorScreenView> _conveyorScreen;
    Engine::Ref<PatientSlider> _patientSlider;
    std::shared_ptr<Core::Services::IRandomSource> random_;

    std::vector<std::pair<Core::PatientModelPtr, Engine::Ref<PatientPortraitView>>> _patientsToView;
    int tutorialIndex_ = -1;
    Engine::ScopedConnection languageLoaded_;
};

}  // namespace QuenbyKids::Molari::UI::Views
