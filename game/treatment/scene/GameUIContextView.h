#pragma once
// The treatment scene's context view: makes the scene's GameUIContext and holds
// what the scene gives it: the object shown when the start-up assets are ready
// ("_first"), the parents of the mouth and of the mini-game panels, the photo
// panel and the heal effect. The heal effect is stopped when the view is made.

#include <memory>

#include "engine/base/Ref.h"
#include "game/shell/UiContextView.h"

namespace Engine {
class FieldVisitor;
class GameObject;
class ObjectTemplate;
class ParticleSystem;
}  // namespace Engine

namespace QuenbyKids::Molari::UI {

namespace Views {
class IMainToolView;
class IMouthView;
class PatientPhotoPanelView;
}  // namespace Views
class GameUIContext;

class GameUIContextView : public Quenby::UI::UiContextView {
public:
    void Describe(Engine::FieldVisitor& v);  // "_first", "_mouthContainer", "_minigameContainer", "_photoPanel", "_healEffect"

    // The start-up assets are in: shows "_first".
    void OnAssetsReady();
    // Makes the patient's mouth from its template under the mouth container (with the
    // template's local layout) and keeps the copy; false when the copy could not be made.
    bool SetMouthView(const Engine::ObjectTemplate& mouthTemplate);
    // Makes the tool's mini-game panel from its template under the mini-game container (with the
    // template's local layout), hands it to the tool and leaves it inactive until the game starts.
    void AddMinigame(Views::IMainToolView& tool);
    // Keeps the patient's photo portrait and has the photo panel make it.
    void SetPhotoPortrait(std::shared_ptr<const Engine::ObjectTemplate> portrait);

    Engine::GameObject* MouthContainer() const { return mouthContainer_.Get(); }
    Engine::GameObject* MinigameContainer() const { return minigameContainer_.Get(); }
    // The mouth copy; null until the mouth has loaded (or once it is gone).
    Engine::GameObject* MouthObject() const { return mouth_.Get(); }
    // The mouth copy's mouth view; null until the mouth has loaded (or once it is gone).
    Views::IMouthView* MouthView() const;
    Engine::GameObject* PhotoPanel() const { return photoPanel_.Get(); }
    // The photo panel's view; null when the scene's panel has none.
    Views::PatientPhotoPanelView* PhotoPanelView() const;
    const std::shared_ptr<const Engine::ObjectTemplate>& PhotoPortrait() const { return photoPortrait_; }
    Engine::ParticleSystem* HealEffect() const { return healEffect_.Get(); }
    GameUIContext* Context() const;

protected:
    void OnViewAwake() override;
    std::unique_ptr<Quenby::UI::UiContext> CreateUiContext() override;

private:
    Engine::Ref<Engine::GameObject> first_;
    Engine::Ref<Engine::GameObject> mouthContainer_;
    Engine::Ref<Engine::GameObject> minigameContainer_;
    Engine::Ref<Engine::GameObject> photoPanel_;
    Engine::Ref<Engine::ParticleSystem> healEffect_;
    Engine::Ref<Engine::GameObject> mouth_;
    std::shared_ptr<const Engine::ObjectTemplate> photoPortrait_;
};

}  // namespace QuenbyKids::Molari::UI
