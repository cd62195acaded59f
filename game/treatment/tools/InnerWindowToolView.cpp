/*
 * Drives a small tool that cures diseases inside the inner window. Init picks the look and
 * attaches the progress image to it; from then on each drag move runs CheckOnDragging, which
 * compares what lies under the skin's snap point with the remembered last place and sends enter
 * and exit messages. That last place is the state tying one move to the next. The query methods
 * share one filter for open inner places and the same cure test, so usability and highlighting
 * agree on which diseases count.
 */
#include "game/treatment/tools/InnerWindowToolView.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Image.h"
#include "framework/services/StaticState.h"
#include "game/state/IInnerWindowToolConfigModel.h"
#include "game/state/IPlayerSave.h"
#include "game/state/ISaveManager.h"
#include "game/state/InteractPlaceState.h"
#include "game/state/InteractionRecieverPlace.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"
#include "game/treatment/scene/receivers/IDiseaseView.h"
#include "game/treatment/scene/receivers/IInteractionReciever.h"
#include "game/treatment/scene/receivers/IMovingDiseasePart.h"
#include "game/treatment/tools/IToolAppearanceView.h"

namespace QuenbyKids::Molari::UI::Views {
namespace {

constexpr Engine::Vec2 kHitBox{1.0f, 1.0f};

// An inner-window place whose receiver still has something to cure.
IInteractionReciever* OpenInnerReceiver(IInteractionRecieverPlace* place) {
    // Null places are accepted and skipped, so callers can pass list entries unchecked.
    if (place == nullptr || place->State() != InteractPlaceState::DISEASED || place->Placing() != InteractionRecieverPlace::INNER_WINDOW)
        return nullptr;
    IInteractionReciever* receiver = place->Container();
    // The test is negated: a receiver counts as open while IsInteractible() is false.
    return receiver != nullptr && !receiver->IsInteractible() ? receiver : nullptr;
}

}  // namespace

void InnerWindowToolView::Describe(Engine::FieldVisitor& v) { v.Field("_progressBarImage", progressBarImage_); }

void InnerWindowToolView::Init(std::shared_ptr<const Core::Config::IInnerWindowToolConfigModel> config,
                               std::shared_ptr<Saving::ISaveManager> saveManager) {
    // Both arguments are moved away here, so the rest of the method reads the save through
    // SaveManager() and the configuration through config_.
    SetSaveManager(std::move(saveManager));
    config_ = std::move(config);
    // Taken before the skin is made; the panel has already centred the tool in its holder, so this
    // is the holder's zero point.
    originalPosition_ = RectTransform().AnchoredPosition();
    if (!config_) {
        Engine::Log::Error("InnerWindowToolView: no configuration");
        return;
    }

    // The record keeps its looks as appearances, not skins; a saved index out of range takes the first.
    const auto looks = config_->Appearances();
    auto save = SaveManager() ? SaveManager()->SaveData() : nullptr;
    std::int32_t index = save ? save->GetToolAppearanceIndex(config_->Name()) : 0;
    // With three looks, a saved 3 or -1 becomes 0, while 2 is kept. Without save data the index is
    // already 0.
    if (index < 0 || static_cast<std::size_t>(index) >= looks.size()) index = 0;
    Engine::Content* content = Brenk::StaticState::GetContent();
    // Index 0 does not exist in an empty list, so emptiness is tested separately and ends in the
    // error branch below.
    const Engine::ObjectTemplate* look = looks.empty() ? nullptr : looks[static_cast<std::size_t>(index)].Get();
    Engine::GameObject* skin = nullptr;
    if (look == nullptr || content == nullptr) {
        Engine::Log::Error("InnerWindowToolView: no look to make for " + config_->Name());
    } else if ((skin = content->Instantiate(*look, &GetGameObject())) != nullptr) {
        skin->GetTransform().SetAnchoredPosition({0.0f, 0.0f});
        auto* view = skin->GetComponent<IToolAppearanceView>();
        if (view == nullptr) Engine::Log::Error("InnerWindowToolView: the look of " + config_->Name() + " has no ToolAppearanceView");
        // Null is passed on when the component is missing; the skin object itself remains as a
        // child of the tool.
        SetAppearanceView(view);
    }
    // The progress image moves with the skin.
    if (Engine::Image* image = progressBarImage_.Get(); image != nullptr && skin != nullptr) image->GetGameObject().SetParent(skin, true);
    ToggleProgressBar(false);
}

void InnerWindowToolView::OnBeginDrag() {
    // The base drag starts first, so listeners of the selection see a tool that is already being
    // dragged.
    ToolView::OnBeginDrag();
    OnSelected().Dispatch(this);
}

void InnerWindowToolView::OnEndDrag() {
    ToolView::OnEndDrag();
    // Hidden before the deselection goes out, so a cure broken off by the release leaves no bar
    // behind.
    ToggleProgressBar(false);
    OnDeselected().Dispatch(this);
}

// For a base position of (200, 300) the result is (150, 350).
Engine::Vec2 InnerWindowToolView::GetInputPosition() const { return ToolView::GetInputPosition() + IMAGE_OFFSET; }

void InnerWindowToolView::ToggleProgressBar(bool show) {
    if (Engine::Image* image = progressBarImage_.Get()) image->GetGameObject().SetActive(show);
}

void InnerWindowToolView::SetProgress(float amount) {
    // Changes the fill only; showing the image is left to ToggleProgressBar.
    if (Engine::Image* image = progressBarImage_.Get()) image->SetFillAmount(amount);
}

// A receiver that is not a disease, or a missing configuration on either side, gives false.
// Otherwise the disease's configuration must be in the tool's cure list.
bool InnerWindowToolView::CanInteract(IInteractionReciever& receiver) const {
    const auto* disease = dynamic_cast<const IDiseaseView*>(&receiver);
    if (disease == nullptr || !config_ || !disease->Config()) return false;
    const auto cures = config_->DiseasesToCure();
    return std::find(cures.begin(), cures.end(), disease->Config()) != cures.end();
}

// Does not ask CanBeHighlighted(), so a tool can be usable here while GetInteractiblePlaces
// returns an empty list.
bool InnerWindowToolView::CanInteractWithAny(const Places& places) const {
    return std::any_of(places.begin(), places.end(), [this](IInteractionRecieverPlace* place) {
        IInteractionReciever* receiver = OpenInnerReceiver(place);
        return receiver != nullptr && CanInteract(*receiver);
    });
}

bool InnerWindowToolView::GetInteractiblePlaces(const Places& places, Places& out) const {
    out.clear();
    for (IInteractionRecieverPlace* place : places) {
        IInteractionReciever* receiver = OpenInnerReceiver(place);
        if (receiver != nullptr && CanInteract(*receiver) && receiver->CanBeHighlighted()) out.push_back(place);
    }
    // True even when nothing matched; the caller has to look at the list itself.
    return true;
}

// Runs on every drag move. The first inner place that is the last one, or is diseased, settles the
// move and ends the scan; moving parts do not end it, so several can be told in one move.
void InnerWindowToolView::CheckOnDragging() {
    auto* skin = AppearanceView();
    if (skin == nullptr || skin->SnapPoint() == nullptr) return;
    const Engine::Vec3 point = skin->SnapPoint()->Position();
    Engine::Physics2D::For(GetWorld()).OverlapBoxAll({point.x, point.y}, kHitBox, 0.0f, hits_);
    bool partHit = false;
    for (Engine::Collider2D* hit : hits_) {
        Engine::GameObject& object = hit->GetGameObject();
        auto* place = object.GetComponent<IInteractionRecieverPlace>();
        if (place != nullptr && place->Placing() == InteractionRecieverPlace::INNER_WINDOW) {
            // Still over the same place: returning here keeps the enter from being sent again on
            // each move.
            if (place == LastPlace()) return;
            if (place->State() == InteractPlaceState::DISEASED) {
                if (IInteractionRecieverPlace* last = LastPlace(); last != nullptr && last->Container() != nullptr)
                    last->DispatchToolExit(last->Container());
                // Set first: a cure started from the enter sees the tool over its place.
                SetLastPlace(place);
                place->DispatchToolEnter(place->Container());
                return;
            }
        }
        auto* part = object.GetComponent<IMovingDiseasePart>();
        if (part == nullptr) continue;
        IInteractionRecieverPlace* container = part->DiseaseContainer();
        // Moving from a part of one disease to a part of another sends the first place its exit;
        // two parts of the same container cause none.
        if (IInteractionRecieverPlace* last = LastPlace(); last != nullptr && last != container && last->Container() != nullptr)
            last->DispatchToolExit(last->Container());
        // Remembering the part's container lets the closing step send the exit once the tool has
        // left all parts.
        SetLastPlace(container);
        part->DispatchToolEnter();
        partHit = true;
    }
    // Without this return, the place just remembered would be left again in the same move.
    if (partHit) return;
    IInteractionRecieverPlace* last = LastPlace();
    if (last == nullptr) return;
    // Forgotten even without a receiver, so the place can be entered again.
    SetLastPlace(nullptr);
    if (last->Container() != nullptr) last->DispatchToolExit(last->Container());
}

}  // namespace QuenbyKids::Molari::UI::Views
