#pragma once
// The photo panel of the treatment scene: the patient's portrait placed under
// "_animalAnchor" and a picture of the title character, one of "_pirlaSprites"
// drawn at random, beside it. The toy step hands the toy given to the portrait.
//
// Fields: "_pirlaImage" (Image), "_pirlaSprites" (sprites), "_animalAnchor".

#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Sprite.h"
#include "engine/inject/View.h"
#include "game/state/IRandomSource.h"

namespace Engine {
class FieldVisitor;
class GameObject;
class Image;
class ObjectTemplate;
}  // namespace Engine

namespace QuenbyKids::Molari::UI {
class ToyAppearance;
}

namespace QuenbyKids::Molari::UI::Views {

class PatientPhotoPortraitView;

class PatientPhotoPanelView final : public Engine::Inject::View {
public:
    std::shared_ptr<Core::Services::IRandomSource> Random;

    void Inject(Engine::Inject::Injector& in) override;
    void Describe(Engine::FieldVisitor& v);

    // Makes the portrait from its template under the animal anchor (local placement).
    void Init(const Engine::ObjectTemplate& portrait);
    void SetToy(const ToyAppearance& toyAppearance);
    void Toggle(bool show);

    PatientPhotoPortraitView* Portrait() const { return _patientPhotoPortraitView.Get(); }
    Engine::Image* PirlaImage() const { return _pirlaImage.Get(); }

private:
    Engine::Ref<Engine::Image> _pirlaImage;
    std::vector<Engine::AssetRef<Engine::Sprite>> _pirlaSprites;
    Engine::Ref<Engine::GameObject> _animalAnchor;
    Engine::Ref<PatientPhotoPortraitView> _patientPhotoPortraitView;
};

}  // namespace QuenbyKids::Molari::UI::Views
