#pragma once
// The clean room's bubble fountain: once started (its button), it makes a bubble
// every "_delayBetweenBubbles" for "_generationTime" seconds of scaled time, each
// somewhere on the segment between the two start points, tinted from the colour
// pool; a bubble that falls below the end point goes. Then it checks the rest
// every 0.1 s until none is left. Ended bubbles wait in a pool for the next start.
//
// Scene fields: "_generationTime", "_delayBetweenBubbles", "_colorPool",
// "_bubblePrefab", "_bubbleStartLeftPoint", "_bubbleStartRightPoint",
// "_bubbleEndPoint", "_startButton" (a Button whose click starts it), "_poolSize".

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/content/AssetRef.h"
#include "engine/inject/View.h"
#include "engine/routines/Routine.h"
#include "game/state/Pool.h"
#include "game/treatment/cleanroom/BubbleView.h"

namespace Engine {
class Content;
class FieldVisitor;
class GameObject;
class ObjectTemplate;
}  // namespace Engine

namespace QuenbyKids::Molari::UI {

class BubbleGenerator final : public Engine::Inject::View {
public:
    static constexpr float CHECK_INTERVAL = 0.1f;
    static constexpr std::int32_t DEFAULT_POOL_SIZE = 128;

    void Describe(Engine::FieldVisitor& v);
    void Inject(Engine::Inject::Injector& in) override;

    // Starts a fountain; each start runs its own.
    void StartGeneration();
    // Ends every bubble that fell below the end point.
    void CheckBubbles();
    void RemoveBubble(BubbleView* bubble);

    // The living bubbles, oldest first.
    const std::vector<Engine::Ref<BubbleView>>& Bubbles() const { return bubbles_; }
    // Outside a treatment context the draws come from here.
    void SetRandomSource(std::shared_ptr<Core::Services::IRandomSource> random) { random_ = std::move(random); }
    // Copies are made with the game's content unless one was set.
    void SetContent(Engine::Content& content) { content_ = &content; }

protected:
    void OnViewAwake() override;
    void OnEnable() override;

private:
    Engine::Routine Generation();
    void MakeBubble();
    BubbleView* TakeBubble();
    void OnBubbleGone(BubbleView* bubble);
    // The injected source, or a seeded one outside a treatment context.
    Core::Services::IRandomSource& Random();

    std::shared_ptr<Core::Services::IRandomSource> random_;
    Engine::Content* content_ = nullptr;

    float generationTime_ = 5.0f;
    float delayBetweenBubbles_ = 0.05f;
    std::vector<Engine::Color> colorPool_;
    Engine::AssetRef<Engine::ObjectTemplate> bubblePrefab_;
    Engine::Ref<Engine::GameObject> bubbleStartLeftPoint_;
    Engine::Ref<Engine::GameObject> bubbleStartRightPoint_;
    Engine::Ref<Engine::GameObject> bubbleEndPoint_;
    Engine::Ref<Engine::GameObject> startButton_;
    std::int32_t poolSize_ = DEFAULT_POOL_SIZE;

    std::vector<Engine::Ref<BubbleView>> bubbles_;
    std::unique_ptr<Core::Pool<BubbleView>> pool_;
    bool reportedBadPrefab_ = false;
};

}  // namespace QuenbyKids::Molari::UI
