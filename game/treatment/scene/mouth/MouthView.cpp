/*
 * Gathers the mouth's places and active teeth from the object tree and gives the diseased places
 * hidden markers. Both lists are raw pointers from a single scan, so SetupDiseasePlaces has to run
 * before anything reads them, and SetHighlights only after the diseases are dealt, because it goes
 * by what each place holds at that moment.
 */
#include "game/treatment/scene/mouth/MouthView.h"

#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "framework/services/StaticState.h"
#include "game/treatment/scene/places/HighlightView.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"
#include "game/treatment/scene/places/IToothView.h"
#include "game/treatment/scene/places/ThroatView.h"
#include "game/treatment/scene/receivers/IInteractionReciever.h"

namespace QuenbyKids::Molari::UI::Views {

void MouthView::Describe(Engine::FieldVisitor& v) { v.Field("_highlightTemplate", highlightTemplate_).Field("_throatView", throatView_); }

void MouthView::SetupDiseasePlaces() {
    diseasePlaces_.clear();
    tooths_.clear();
    GetGameObject().GetComponentsInChildren(diseasePlaces_, true);
    // A tooth activated after this scan stays out of the list until the next one.
    GetGameObject().GetComponentsInChildren(tooths_, false);
}

void MouthView::Init(GameUIContext* context) {
    gameContext_ = context;
    isReady_ = true;
    if (ThroatView* throat = throatView_.Get()) throat->Init(context);
}

void MouthView::Toggle(bool show) { GetGameObject().SetActive(show); }

void MouthView::SetHighlights() {
    Engine::Content* content = Brenk::StaticState::GetContent();
    if (!highlightTemplate_ || content == nullptr) {
        Engine::Log::Warning("MouthView: no highlight template, the places get no markers");
        return;
    }
    for (IInteractionRecieverPlace* place : diseasePlaces_) {
        if (place->CanGetDisease(nullptr)) continue;  // still free
        IInteractionReciever* receiver = place->Container();
        // Also catches a cheek point without a receiver: it answers no to the free check above,
        // but its Container() is null.
        if (receiver == nullptr || !receiver->CanBeHighlighted()) continue;
        Engine::GameObject* copy = content->Instantiate(*highlightTemplate_.asset);
        if (copy == nullptr) continue;
        auto* highlight = copy->GetComponent<HighlightView>();
        if (highlight == nullptr) {
            Engine::Log::Error("MouthView: the highlight template has no HighlightView");
            GetWorld().Destroy(*copy);
            // Each copy comes from the same template, so the next place would fail the same way;
            // the loop ends after the useless copy is destroyed.
            return;
        }
        // Init moves the marker to the place's anchor, so inner-window markers skip it, but they
        // are still handed to their place below.
        if (place->Placing() != InteractionRecieverPlace::INNER_WINDOW) highlight->Init(GetGameObject(), *place);
        place->SetHighlight(highlight);
        highlight->Toggle(false);
    }
}

}  // namespace QuenbyKids::Molari::UI::Views
