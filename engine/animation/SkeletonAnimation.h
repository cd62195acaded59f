#pragma once
// The skeletal-animation stand-in component: a skeleton's data and the state
// of what plays on it, advanced each frame in game time.
//
//   finger.State().SetAnimation(0, "Double_Tap", false);
//   finger.Advance(0.0f);  // pose at once
//   finger.State().Complete.Connect([](int track, const std::string& name) { ... });

#include <memory>

#include "engine/animation/AnimationState.h"
#include "engine/animation/SkeletonData.h"
#include "engine/content/AssetRef.h"
#include "engine/core/Component.h"

namespace Engine {

class FieldVisitor;

class SkeletonAnimation : public Component {
public:
    // Replaces the skeleton; every track is cleared.
    void SetSkeleton(std::shared_ptr<const SkeletonData> data) { state_.SetData(std::move(data)); }
    AnimationState& State() { return state_; }
    const AnimationState& State() const { return state_; }
    // One step of `dt` seconds; Update calls it with the frame's delta.
    void Advance(float dt) { state_.Update(dt); }

    // Template fields: "skeleton" (a SkeletonData record), "timeScale".
    void Describe(FieldVisitor& v);

protected:
    void Awake() override;
    void Update() override;

private:
    AssetRef<SkeletonData> skeletonAsset_;  // from templates; taken on Awake
    float timeScale_ = 1.0f;
    AnimationState state_;
};

}  // namespace Engine
