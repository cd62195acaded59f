/*
 * Runs the shelf's puzzle on a full screen. Setup replaces the look copy and the parts, and
 * TakePlacePoint scatters the pictures over the place points. Each release reaches OnPartEndDrag,
 * which tests the picture's position against the drop boxes and retires a matching part;
 * CheckCompletion then dispatches the signal given to Init and hides the screen. The active flag
 * of a place point doubles as its "free" mark, so Setup must switch the points on before it hands
 * any out.
 */
#include "game/treatment/toys/PuzzleScreenView.h"

#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/inject/Injector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics3D.h"
#include "engine/ui/Image.h"
#include "framework/services/StaticState.h"
#include "game/state/IRandomSource.h"
#include "game/state/SeededRandomSource.h"
#include "game/treatment/scene/RandomPick.h"
#include "game/treatment/toys/PuzzleAnchor.h"
#include "game/treatment/toys/PuzzleElementView.h"
#include "game/treatment/toys/ToyAppearance.h"

namespace QuenbyKids::Molari::UI::Views {

namespace {
// The drop ray starts in front of the canvas plane and looks into it.
constexpr float kRayDepth = 1000.0f;
}  // namespace

void PuzzleScreenView::Describe(Engine::FieldVisitor& v) {
    DescribeScreen(v);
    v.Field("_puzzleAnchor", puzzleAnchor_).Field("_placePoints", placePoints_);
}

std::shared_ptr<Core::Services::IRandomSource> PuzzleScreenView::DefaultRandom() {
    return std::make_shared<Core::Services::SeededRandomSource>();
}

void PuzzleScreenView::Inject(Engine::Inject::Injector& in) {
    BaseScreenView::Inject(in);
    std::shared_ptr<Core::Services::IRandomSource> random;
    in.Get(random);
    SetRandomSource(std::move(random));
}

ToyAppearance* PuzzleScreenView::Appearance() const { return toyAppearance_.Get(); }

void PuzzleScreenView::Setup(Core::ToyConfigPtr config, const ToyLook& look, const std::vector<ToyLook>& parts) {
    // The random source is non-null here, since SetRandomSource ignores null and the member starts
    // with a default. A value of 0.75 gives -45 + 90 * 0.75 = 22.5 degrees.
    angle_ = -MAX_ANGLE + 2.0f * MAX_ANGLE * random_->Value();
    config_ = std::move(config);
    if (ToyAppearance* old = toyAppearance_.Get()) old->Destroy();
    toyAppearance_ = {};
    ToyAppearance* copy = ToyAppearance::CopyCentred(look, puzzleAnchor_.Get(), angle_);
    if (copy != nullptr) toyAppearance_ = copy->SelfRef<ToyAppearance>();

    // Done before new parts are added, because both part lists are appended to below.
    DestroyParts();
    // Every puzzle starts with all the points free again.
    for (const auto& point : placePoints_)
        if (Engine::GameObject* object = point.Get()) object->SetActive(true);
    if (parts.size() > placePoints_.size())
        Engine::Log::Error("PuzzleScreen: " + std::to_string(parts.size()) + " parts for " +
                           std::to_string(placePoints_.size()) + " place points; points are reused");

    Engine::Content* content = Brenk::StaticState::GetContent();
    const Engine::Vec3 scale = puzzleAnchor_ ? puzzleAnchor_.Get()->GetTransform().LocalScale() : Engine::Vec3{1.0f, 1.0f, 1.0f};
    bool placedWithoutAnchor = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Parts go straight under the screen, as their starting spots come from the place points
        // and not from a container.
        Engine::GameObject* made = (content != nullptr && parts[i]) ? content->Instantiate(*parts[i], &GetGameObject()) : nullptr;
        auto* part = made != nullptr ? made->GetComponent<PuzzleElementView>() : nullptr;
        if (part == nullptr) {
            Engine::Log::Error("PuzzleScreen: part " + std::to_string(i) + " has no PuzzleElementView");
            if (made != nullptr) GetWorld().Destroy(*made);
            continue;
        }
        // Kept in step with puzzleParts_: the Ref here guards the raw pointer stored at the same
        // position there.
        partObjects_.push_back(part->SelfRef<Engine::Component>());
        puzzleParts_.push_back(part);
        part->Init(static_cast<std::int32_t>(i));
        PuzzleAnchor* anchor = copy != nullptr ? copy->AnchorFor(static_cast<int>(i)) : nullptr;
        if (anchor != nullptr) {
            part->RectTransform().SetSizeDelta(anchor->RectTransform().Size());
            part->RectTransform().SetLocalScale(scale);
        }
        // Placed after the sizing, which moves the picture with its part.
        if (Engine::Image* image = part->Image()) {
            Engine::Transform& picture = image->GetGameObject().GetTransform();
            // With no live place point the picture keeps the position it already has.
            if (Engine::GameObject* point = TakePlacePoint()) picture.SetPosition(point->GetTransform().Position());
            picture.SetLocalRotation(angle_);
        }
        if (anchor == nullptr) {
            Engine::Log::Error("PuzzleScreen: no drop place for part " + std::to_string(i) + " of " +
                               (look ? look->Name() : std::string("a missing look")));
            part->SetInactive();
            // The completion check is put off until all parts exist; made here, it could find no
            // open part while later ones are still to come.
            placedWithoutAnchor = true;
            continue;
        }
        part->OnEndDragSignal().AddListener(this, &PuzzleScreenView::OnPartEndDrag);
    }
    if (copy != nullptr) copy->SetState(ToyStates::PUZZLE);
    if (placedWithoutAnchor) CheckCompletion();
}

// Picks a random point among those still active and switches it off as taken. With 3 points and 5
// parts, the first three parts get different points; for the last two no active point is left, so
// each chooses from all 3 and they may land on the same one. Returns null when no point object is
// alive.
Engine::GameObject* PuzzleScreenView::TakePlacePoint() {
    free_.clear();
    for (const auto& point : placePoints_)
        if (Engine::GameObject* object = point.Get(); object != nullptr && object->ActiveSelf()) free_.push_back(object);
    if (free_.empty()) {
        // Out of points: they are all handed out again.
        for (const auto& point : placePoints_)
            if (Engine::GameObject* object = point.Get()) free_.push_back(object);
    }
    if (free_.empty()) return nullptr;
    Engine::GameObject* taken = free_[RandomIndex(*random_, free_.size())];
    taken->SetActive(false);
    return taken;
}

void PuzzleScreenView::DestroyParts() {
    // Positions line up in both lists, so a part whose Ref has emptied is skipped without touching
    // its raw pointer.
    for (std::size_t i = 0; i < partObjects_.size(); ++i)
        if (partObjects_[i]) puzzleParts_[i]->Destroy();
    partObjects_.clear();
    puzzleParts_.clear();
}

// Where the picture was let go decides the drop, so the pointer data is not used. A miss changes
// nothing: the part stays active, keeps its listener and can be dragged again.
void PuzzleScreenView::OnPartEndDrag(IPuzzleElement* part, const Engine::PointerEventData*) {
    if (part == nullptr || part->Image() == nullptr) return;
    Engine::Transform& picture = part->Image()->GetGameObject().GetTransform();
    const Engine::Vec3 at = picture.Position();
    // Same x and y as the picture, running along +z: a picture at z 0 is tested from z -1000
    // onwards, so boxes a little in front of it are met as well as those behind.
    const Engine::Ray ray{{at.x, at.y, at.z - kRayDepth}, {0.0f, 0.0f, 1.0f}};
    Engine::Physics3D::For(GetWorld()).RaycastAll(ray, std::numeric_limits<float>::infinity(), hits_);
    for (const Engine::RaycastHit& hit : hits_) {
        auto* anchor = hit.collider != nullptr ? hit.collider->GetGameObject().GetComponent<IPuzzleAnchor>() : nullptr;
        // Boxes of other parts are skipped instead of stopping the search, so overlapping drop
        // places do not hide the right one.
        if (anchor == nullptr || anchor->PuzzlePartIndex() != part->Index()) continue;
        picture.SetPosition(hit.collider->GetGameObject().GetTransform().Position());
        part->RemoveEndDragListeners();
        // Has to precede CheckCompletion, which looks for parts that are still active.
        part->SetInactive();
        CheckCompletion();
        return;
    }
}

// A part whose object is gone does not hold up the ending. Without a signal the screen still
// hides. Setup can end here too, so when none of its parts has a drop place the screen is hidden
// again before Setup returns.
void PuzzleScreenView::CheckCompletion() {
    for (std::size_t i = 0; i < partObjects_.size(); ++i)
        if (partObjects_[i] && puzzleParts_[i]->IsActive()) return;
    if (onPuzzleCombined_) onPuzzleCombined_->Dispatch(config_, Appearance());
    Toggle(false);
}

}  // namespace QuenbyKids::Molari::UI::Views
