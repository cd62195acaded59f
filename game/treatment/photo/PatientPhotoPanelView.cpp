/*
 * Fills the photo panel when Init is called: it makes the portrait from a template, keeps a
 * reference to that portrait's view, then draws a sprite for the picture beside it. SetToy only
 * forwards to the kept view, so it needs an earlier Init that found one; otherwise it logs an
 * error.
 */
#include "game/treatment/photo/PatientPhotoPanelView.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/inject/Injector.h"
#include "engine/ui/Image.h"
#include "framework/services/StaticState.h"
#include "game/treatment/photo/PatientPhotoPortraitView.h"

namespace QuenbyKids::Molari::UI::Views {

void PatientPhotoPanelView::Inject(Engine::Inject::Injector& in) { in.Get(Random); }

void PatientPhotoPanelView::Describe(Engine::FieldVisitor& v) {
    v.Field("_pirlaImage", _pirlaImage).Field("_pirlaSprites", _pirlaSprites).Field("_animalAnchor", _animalAnchor);
}

void PatientPhotoPanelView::Init(const Engine::ObjectTemplate& portrait) {
    Engine::Content* content = Brenk::StaticState::GetContent();
    Engine::GameObject* copy = content != nullptr ? content->Instantiate(portrait, _animalAnchor.Get()) : nullptr;
    auto* view = copy != nullptr ? copy->GetComponent<PatientPhotoPortraitView>() : nullptr;
    // A missing portrait is logged but does not end Init, so the sprite below is still chosen.
    if (view == nullptr)
        Engine::Log::Error("PatientPhotoPanelView: the portrait has no PatientPhotoPortraitView; the photo shows no toy");
    else
        _patientPhotoPortraitView = view->SelfRef<PatientPhotoPortraitView>();
    if (_pirlaSprites.empty()) return;
    const float draw = Random != nullptr ? Random->Value() : 0.0f;
    const auto count = static_cast<int>(_pirlaSprites.size());
    // With 4 sprites a draw of 0.6 gives 2.4, cut to index 2. A draw of 1.0 would give 4, one past
    // the end, and is held at 3. The empty check above keeps the upper bound at 0 or more.
    const int index = std::clamp(static_cast<int>(draw * static_cast<float>(count)), 0, count - 1);
    if (auto* image = _pirlaImage.Get()) image->SetSprite(_pirlaSprites[static_cast<std::size_t>(index)].asset);
}

void PatientPhotoPanelView::SetToy(const ToyAppearance& toyAppearance) {
    if (auto* portrait = _patientPhotoPortraitView.Get())
        portrait->SetToy(toyAppearance);
    else
        Engine::Log::Error("PatientPhotoPanelView: no portrait to give the toy to");
}

void PatientPhotoPanelView::Toggle(bool show) { GetGameObject().SetActive(show); }

}  // namespace QuenbyKids::Molari::UI::Views
