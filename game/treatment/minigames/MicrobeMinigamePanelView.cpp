/*
 * Spawns a random number of microbes, listens for each one's end and finishes the game when none
 * is left. StartMinigame fills two parallel lists, OnMicrobeDestroy shrinks them together, and
 * CheckProgress starts the closing routine once they are empty. That routine asks for the
 * particles, waits and calls EndMinigame.
 */
#include "game/treatment/minigames/MicrobeMinigamePanelView.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/inject/Injector.h"
#include "framework/services/StaticState.h"
#include "game/state/IRandomSource.h"
#include "game/state/SeededRandomSource.h"
#include "game/treatment/minigames/MicrobeView.h"
#include "game/treatment/scene/RandomPick.h"

namespace QuenbyKids::Molari::UI::Views {

void MicrobeMinigamePanelView::Describe(Engine::FieldVisitor& v) {
    v.Field("_minMicrobes", minMicrobes_)
        .Field("_maxMicrobes", maxMicrobes_)
        .Field("_microbePrefabs", microbePrefabs_)
        .Field("_microbeAnchor", microbeAnchor_)
        .Field("_microbeParent", microbeParent_)
        .Field("_maxRadius", maxRadius_);
}

void MicrobeMinigamePanelView::Inject(Engine::Inject::Injector& in) { in.Get(random_); }

void MicrobeMinigamePanelView::OnViewAwake() {
    MinigamePanelView::OnViewAwake();
    // Without a microbe the last one never goes and the game never ends.
    if (minMicrobes_ < 1 || maxMicrobes_ < 1) {
        Engine::Log::Warning("MicrobeMinigamePanelView: microbe bounds below 1 raised to 1");
        minMicrobes_ = std::max(minMicrobes_, 1);
        maxMicrobes_ = std::max(maxMicrobes_, 1);
    }
    // Runs after the raise to 1, so the range is never reversed: bounds of 5 and 3 become 5 and 5.
    if (maxMicrobes_ < minMicrobes_) maxMicrobes_ = minMicrobes_;
}

void MicrobeMinigamePanelView::StartMinigame(std::function<void()> finishCallback) {
    // Immediate destruction raises no signal, so OnMicrobeDestroy cannot erase from the list while
    // this loop walks it. Going through the object references skips microbes that have already
    // gone.
    for (auto& object : microbeObjects_)
        if (Engine::GameObject* o = object.Get())
            if (auto* microbe = o->GetComponent<MicrobeView>()) microbe->DestroyMicrobe(true);
    microbes_.clear();
    microbeObjects_.clear();
    if (!random_) random_ = std::make_shared<Core::Services::SeededRandomSource>();
    // The upper end is exclusive, hence the + 1: bounds of 2 and 4 ask for 2 up to but not
    // including 5, giving 2, 3 or 4.
    const int count = RandomRange(*random_, minMicrobes_, maxMicrobes_ + 1);
    Engine::Content* content = Brenk::StaticState::GetContent();
    Engine::GameObject* parent = microbeParent_.Get();
    Engine::GameObject* anchor = microbeAnchor_.Get();
    if (content == nullptr || parent == nullptr || anchor == nullptr || microbePrefabs_.empty()) {
        Engine::Log::Error("MicrobeMinigamePanelView: no microbe templates, parent or anchor");
    } else {
        for (int i = 0; i < count; ++i) {
            const auto& prefab = microbePrefabs_[RandomIndex(*random_, microbePrefabs_.size())];
            // An empty template slot uses up its turn, so fewer microbes than count may appear.
            if (!prefab) continue;
            Engine::GameObject* copy = content->Instantiate(*prefab.asset);
            auto* microbe = copy != nullptr ? copy->GetComponent<MicrobeView>() : nullptr;
            if (microbe == nullptr) {
                Engine::Log::Error("MicrobeMinigamePanelView: a microbe template without a MicrobeView");
                if (copy != nullptr) GetWorld().Destroy(*copy);
                continue;
            }
            // Set before Init, so the microbe already shares the panel's random source when it is
            // placed.
            microbe->Random = random_;
            microbe->Init(*parent, *anchor, maxRadius_);
            microbe->OnMicrobeDestroy().AddListener(this, &MicrobeMinigamePanelView::OnMicrobeDestroy);
            microbes_.push_back(microbe);
            microbeObjects_.push_back(copy->SelfRef());
        }
    }
    // The callback is handed over before CheckProgress can start the closing routine, which ends
    // the game.
    MinigamePanelView::StartMinigame(std::move(finishCallback));
    // A panel left without microbes (broken templates) still ends.
    if (microbes_.empty()) CheckProgress();
}

void MicrobeMinigamePanelView::OnMicrobeDestroy(IMicrobeView* microbe) {
    const auto it = std::find(microbes_.begin(), microbes_.end(), microbe);
    if (it != microbes_.end()) {
        microbe->OnMicrobeDestroy().RemoveListener(this, &MicrobeMinigamePanelView::OnMicrobeDestroy);
        // Both lists use the same index, so the object is erased first, while the iterator into
        // microbes_ is still valid for working it out.
        microbeObjects_.erase(microbeObjects_.begin() + (it - microbes_.begin()));
        microbes_.erase(it);
    }
    CheckProgress();
}

void MicrobeMinigamePanelView::CheckProgress() {
    if (microbes_.empty()) StartRoutine(EndRoutine());
}

Engine::Routine MicrobeMinigamePanelView::EndRoutine() {
    // The position is read before the wait. Without an anchor the panel's own position serves, so
    // the request still goes out.
    const Engine::GameObject* anchor = microbeAnchor_.Get();
    const Engine::Vec3 at = anchor != nullptr ? anchor->GetTransform().Position() : GetGameObject().GetTransform().Position();
    NeedParticlesSignal.Dispatch(Engine::Vec2(at.x, at.y));
    co_await Engine::WaitSeconds{WAIT_FOR_PARTICLES_TIME};
    EndMinigame();
}

}  // namespace QuenbyKids::Molari::UI::Views
