/*
 * Builds an animated disease out of separate microbes that are cured one at a time. A tool
 * entering a microbe reaches OnToolEnter, which remembers the part and hands the disease's
 * receiver to the tool's handler. OnEndCure then removes that remembered part, and
 * OnMicrobeDestroy ends the whole cure once microbes_ is empty. currentPart_ links these steps, so
 * it has to be set before a cure can end.
 */
#include "game/treatment/scene/receivers/MicrobeDisease.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/services/StaticState.h"
#include "game/state/IInnerWindowToolConfigModel.h"
#include "game/state/IRandomSource.h"
#include "game/state/SeededRandomSource.h"
#include "game/treatment/handlers/IInteractionsHandler.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/scene/RandomPick.h"
#include "game/treatment/scene/receivers/IInteractionReciever.h"
#include "game/treatment/scene/receivers/MicrobeAppearance.h"
#include "game/treatment/tools/IInnerWindowToolView.h"
#include "game/treatment/tools/ToolView.h"

namespace QuenbyKids::Molari::UI {

void MicrobeDisease::Describe(Engine::FieldVisitor& v) { v.Field("_appearancesPrefabs", appearancesPrefabs_).Field("_radius", radius_); }

void MicrobeDisease::Init(Views::IInteractionReciever* container, GameUIContext* context) {
    // The base takes the container and context first, because each microbe asks for Container() in
    // its own Init.
    AnimatedDisease::Init(container, context);
    GenerateMicrobes(BASE_AMOUNT);
}

void MicrobeDisease::GenerateMicrobes(int amount) {
    // One source serves the choice of templates and all the microbes, so their draws follow one
    // another in a single sequence.
    if (!random_) random_ = std::make_shared<Core::Services::SeededRandomSource>();
    Engine::Content* content = Brenk::StaticState::GetContent();
    if (content == nullptr || appearancesPrefabs_.empty()) {
        Engine::Log::Error("MicrobeDisease: no microbe templates to make; the disease cannot be cured");
        return;
    }
    for (int n = 0; n < amount; ++n) {
        const auto& prefab = appearancesPrefabs_[RandomIndex(*random_, appearancesPrefabs_.size())];
        Engine::GameObject* copy = prefab.asset ? content->Instantiate(*prefab.asset) : nullptr;
        auto* microbe = copy != nullptr ? copy->GetComponent<MicrobeAppearance>() : nullptr;
        if (microbe == nullptr) {
            Engine::Log::Error("MicrobeDisease: a microbe template without a MicrobeAppearance");
            if (copy != nullptr) GetWorld().Destroy(*copy);
            // A bad template costs one microbe; the loop does not make up the number.
            continue;
        }
        // Parented before Init, which sets an anchored position that counts from the parent.
        copy->SetParent(&GetGameObject(), true);
        microbe->Init(*this, random_);
        microbe->OnToolEnter().AddListener(this, &MicrobeDisease::OnToolEnter);
        microbe->OnMovingPartDestroy().AddListener(this, &MicrobeDisease::OnMicrobeDestroy);
        microbes_.push_back(microbe);
    }
}

void MicrobeDisease::OnToolEnter(Views::IMovingDiseasePart* part) {
    GameUIContext* context = Context();
    Views::IToolView* current = context != nullptr ? context->CurrentToolView() : nullptr;
    auto* inner = dynamic_cast<Views::IInnerWindowToolView*>(current);
    auto* tool = dynamic_cast<Views::ToolView*>(current);
    // The casts give null for a missing tool as well as for one of another kind, so one test
    // covers both.
    if (inner == nullptr || tool == nullptr || inner->Config() == nullptr || Container() == nullptr) return;
    if (!tool->CanInteract(*Container())) return;
    // Kept only once the tool may interact, so a refused tool leaves the earlier part in place,
    // and before the handler runs, so that OnEndCure knows which microbe was hit.
    currentPart_ = part;
    if (const auto handler = std::dynamic_pointer_cast<IInteractionsHandler>(inner->Config()->InteractionHandler()))
        handler->OnToolEnter(*Container(), *tool);
}

void MicrobeDisease::OnEndCure() {
    const auto found = std::find(microbes_.begin(), microbes_.end(), currentPart_);
    if (currentPart_ == nullptr || found == microbes_.end()) return;
    // Leaves the list when it is cured, not when its animation ends, so a second end for the same
    // microbe finds nothing to remove.
    microbes_.erase(found);
    currentPart_->Remove();
}

void MicrobeDisease::OnMicrobeDestroy(Views::IMovingDiseasePart* part) {
    if (part == nullptr) return;
    part->OnToolEnter().RemoveListenersOf(this);
    part->OnToolExit().RemoveListenersOf(this);
    part->OnMovingPartDestroy().RemoveListenersOf(this);
    // It is gone with its object: no later cure may point at it.
    if (part == currentPart_) currentPart_ = nullptr;
    // The list holds the microbes still to be cured: while one is left in it, the destruction of
    // another ends nothing.
    if (microbes_.empty()) EndCureAnimation();
}

}  // namespace QuenbyKids::Molari::UI
