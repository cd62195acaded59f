/*
 * Runs a timed routine that spawns bubbles and ends those that have dropped too low. Each bubble
 * comes from the pool when one is waiting there, else as a new copy of the template, and stays in
 * bubbles_ while it lives. However a bubble ends, its signal leads to OnBubbleGone, which takes it
 * off the list and offers it to the pool. Routines started by several clicks share that list and
 * pool, so list changes can come in the middle of a loop over it.
 */
#include "game/treatment/cleanroom/BubbleGenerator.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/inject/Injector.h"
#include "engine/ui/Button.h"
#include "framework/services/StaticState.h"
#include "game/state/IRandomSource.h"
#include "game/state/SeededRandomSource.h"
#include "game/treatment/scene/RandomPick.h"

namespace QuenbyKids::Molari::UI {

void BubbleGenerator::Describe(Engine::FieldVisitor& v) {
    v.Field("_generationTime", generationTime_)
        .Field("_delayBetweenBubbles", delayBetweenBubbles_)
        .Field("_colorPool", colorPool_)
        .Field("_bubblePrefab", bubblePrefab_)
        .Field("_bubbleStartLeftPoint", bubbleStartLeftPoint_)
        .Field("_bubbleStartRightPoint", bubbleStartRightPoint_)
        .Field("_bubbleEndPoint", bubbleEndPoint_)
        .Field("_startButton", startButton_)
        .Field("_poolSize", poolSize_);
}

void BubbleGenerator::Inject(Engine::Inject::Injector& in) { in.Get(random_); }

Core::Services::IRandomSource& BubbleGenerator::Random() {
    if (!random_) random_ = std::make_shared<Core::Services::SeededRandomSource>();
    return *random_;
}

void BubbleGenerator::OnViewAwake() {
    pool_ = std::make_unique<Core::Pool<BubbleView>>(poolSize_);
    // The floor of 1 matters because a negative size set in the scene would turn into a huge
    // number when cast to size_t.
    bubbles_.reserve(static_cast<std::size_t>(std::max(poolSize_, 1)));
    if (Engine::GameObject* button = startButton_.Get())
        if (auto* click = button->GetComponent<Engine::Button>()) click->OnClick().Connect(this, &BubbleGenerator::StartGeneration);
}

// Hiding the room froze its bubbles where they were; they do not come back with it.
void BubbleGenerator::OnEnable() {
    while (!bubbles_.empty()) {
        // Copied, not referenced, because Pop normally removes the entry through OnBubbleGone. If
        // the bubble is gone or was no longer live, nothing removes it, and the pop_back below
        // drops the entry so that the loop ends.
        const Engine::Ref<BubbleView> last = bubbles_.back();
        if (BubbleView* bubble = last.Get()) bubble->Pop();
        if (!bubbles_.empty() && bubbles_.back().Raw() == last.Raw()) bubbles_.pop_back();
    }
}

void BubbleGenerator::StartGeneration() {
    if (!GetGameObject().ActiveInHierarchy()) return;
    StartRoutine(Generation());
}

Engine::Routine BubbleGenerator::Generation() {
    float elapsed = 0.0f;
    float cooldown = 0.0f;
    while (elapsed < generationTime_) {
        const float dt = GetWorld().GetTime().deltaTime;
        elapsed += dt;
        // At most one bubble comes per frame, and the frame that makes it takes nothing off the
        // new delay. With a delay of 0.05 and frames of 0.02 s the cooldown goes 0.05, 0.03, 0.01,
        // -0.01, so every fourth frame makes one.
        if (cooldown <= 0.0f) {
            MakeBubble();
            cooldown = delayBetweenBubbles_;
            CheckBubbles();
        } else {
            cooldown -= dt;
        }
        co_await Engine::NextFrame{};
    }
    // The routine outlives the spawning time, since the last bubbles are still falling and need
    // the height check.
    while (!bubbles_.empty()) {
        CheckBubbles();
        co_await Engine::WaitSeconds{CHECK_INTERVAL};
    }
}

BubbleView* BubbleGenerator::TakeBubble() {
    // A new copy is made only when the pool has nothing to give; it first enters the pool when it
    // ends. A null result means no bubble this time, and the flag keeps a bad template from
    // logging on every try.
    if (pool_ && pool_->CanSpawn()) return pool_->Spawn();
    const Engine::ObjectTemplate* prefab = bubblePrefab_.Get();
    if (content_ == nullptr) content_ = Brenk::StaticState::GetContent();
    if (prefab == nullptr || content_ == nullptr) {
        if (!reportedBadPrefab_) Engine::Log::Error("BubbleGenerator on '" + GetGameObject().Name() + "': no bubble template to copy");
        reportedBadPrefab_ = true;
        return nullptr;
    }
    Engine::GameObject* copy = content_->Instantiate(*prefab, &GetGameObject());
    if (copy == nullptr) return nullptr;
    auto* bubble = copy->GetComponent<BubbleView>();
    if (bubble == nullptr) {
        if (!reportedBadPrefab_) Engine::Log::Error("BubbleGenerator: the bubble template '" + prefab->Name() + "' has no BubbleView on its root");
        reportedBadPrefab_ = true;
        GetWorld().Destroy(*copy);
        return nullptr;
    }
    // Once per bubble: a reused one is still heard.
    bubble->OnDestroySignal().AddListener(this, &BubbleGenerator::OnBubbleGone);
    return bubble;
}

void BubbleGenerator::MakeBubble() {
    BubbleView* bubble = TakeBubble();
    if (bubble == nullptr) return;
    // Called before random_ is handed to the bubble, because Random() fills random_ when nothing
    // was injected.
    Core::Services::IRandomSource& random = Random();
    if (!bubble->Random) bubble->Random = random_;
    const Engine::Color color = colorPool_.empty() ? Engine::Color::White() : colorPool_[RandomIndex(random, colorPool_.size())];
    bubble->Init(color);
    const Engine::Vec3 left = bubbleStartLeftPoint_.Get() != nullptr ? bubbleStartLeftPoint_->GetTransform().Position() : GetTransform().Position();
    const Engine::Vec3 right = bubbleStartRightPoint_.Get() != nullptr ? bubbleStartRightPoint_->GetTransform().Position() : left;
    // With x from -2 to 4, a draw of 0.25 gives -0.5. Height and depth come from the left point
    // alone, and without a right point x is the left one's.
    const float x = left.x + (right.x - left.x) * random.Value();
    bubble->GetTransform().SetPosition({x, left.y, left.z});
    bubbles_.push_back(bubble->SelfRef<BubbleView>());
}

void BubbleGenerator::CheckBubbles() {
    const Engine::GameObject* end = bubbleEndPoint_.Get();
    if (end == nullptr) return;
    const float endY = end->GetTransform().AnchoredPosition().y;
    // From the back, so a bubble leaving the list moves none still to be looked at.
    for (std::size_t i = bubbles_.size(); i-- > 0;) {
        // One Pop can remove more than one entry through its listeners, so the index is tested
        // again before use.
        if (i >= bubbles_.size()) continue;
        BubbleView* bubble = bubbles_[i].Get();
        if (bubble == nullptr) {
            bubbles_.erase(bubbles_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (bubble->GetTransform().AnchoredPosition().y < endY) bubble->Pop();
    }
}

void BubbleGenerator::RemoveBubble(BubbleView* bubble) {
    auto it = std::find_if(bubbles_.begin(), bubbles_.end(), [bubble](const Engine::Ref<BubbleView>& ref) { return ref.Raw() == bubble; });
    if (it != bubbles_.end()) bubbles_.erase(it);
}

void BubbleGenerator::OnBubbleGone(BubbleView* bubble) {
    RemoveBubble(bubble);
    // This runs inside the bubble's own Pop, which looks afterwards at whether a pool dealt with
    // it and destroys it if not. A bubble whose object is already going away must not be kept for
    // reuse.
    if (pool_ && !bubble->IsDestroying()) pool_->Despawn(*bubble);
}

}  // namespace QuenbyKids::Molari::UI
