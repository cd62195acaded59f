// Animation components and records built from data files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/AnimationComponents.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/content/Content.h"
#include "engine/storage/Paths.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {

// Creates the folders first, as opening a stream does not. The temporary stream closes at the end
// of its statement, so the text is on disk before anything loads it.
void Write(const std::filesystem::path& file, const char* text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(AnimationTemplates, ComponentsReadTheirFieldsAndRecords) {
    Testing::Harness h;
    const auto& res = h.GetPaths().resources;
    // The record must exist before the template is instantiated. The template names it
    // "Anim/door", without the ".record.json" ending and relative to the resources folder.
    Write(res / "Anim/door.record.json", R"({"record": "AnimatorController", "fields": {
        "name": "door", "default": "Closed",
        "parameters": [{"name": "Open", "type": "Trigger"}],
        "states": [{"name": "Closed", "length": 1, "loop": true}, {"name": "Opening", "length": 0.5}],
        "transitions": [{"from": "Closed", "to": "Opening", "conditions": [{"parameter": "Open", "mode": "If"}]}]}})");
    Write(res / "Anim/finger.record.json", R"({"record": "SkeletonData", "fields": {
        "name": "finger", "animations": [{"name": "Double_Tap", "length": 0.5}]}})");
    ComponentRegistry components;
    RecordRegistry records;
    // Registration gives the content loader the component and record types that the JSON names in
    // its "type" and "record" entries, so it comes before Instantiate.
    RegisterAnimationComponents(components);
    RegisterAnimationRecords(records);
    Content content(h.GetWorld(), components, records);
    const ObjectTemplate door = ObjectTemplate::Parse(R"({"name": "Door", "components": [
        {"type": "Animator", "fields": {"controller": "Anim/door", "speed": 2}},
        {"type": "AnimationEvents"},
        {"type": "ParticleSystem", "fields": {"rate": 3, "loop": true, "color": [1, 0, 0, 1], "maxParticles": 7}},
        {"type": "SkeletonAnimation", "fields": {"skeleton": "Anim/finger", "timeScale": 0.5}}]})",
                                                      "Door", "Door.template.json");
    GameObject* copy = content.Instantiate(door);
    // On failure the last log line is printed as the likely reason; the check for an empty log is
    // needed because back() on an empty list is undefined.
    ASSERT_NE(copy, nullptr) << (h.Logs().Lines().empty() ? "" : h.Logs().Lines().back().text);
    auto* animator = copy->GetComponent<Animator>();
    ASSERT_NE(animator->Controller(), nullptr);
    EXPECT_EQ(animator->CurrentStateName(), "Closed");
    animator->SetTrigger("Open");
    // 0.125 seconds at speed 2 make 0.25 seconds of animation, half of Opening's 0.5. The
    // transition is taken before time moves, so the whole step counts for the new state.
    animator->Advance(0.125f);
    EXPECT_TRUE(animator->IsInState("Opening"));
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);  // speed 2
    auto* particles = copy->GetComponent<ParticleSystem>();
    EXPECT_EQ(particles->rate, 3.0f);
    EXPECT_TRUE(particles->loop);
    EXPECT_EQ(particles->maxParticles, 7);
    auto* finger = copy->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(finger->State().SetAnimation(0, "Double_Tap", false));
    // 0.5 seconds at time scale 0.5 move the track by 0.25, still inside the half-second clip.
    finger->Advance(0.5f);
    EXPECT_FLOAT_EQ(finger->State().TrackTime(0), 0.25f);  // time scale 0.5
}

TEST(AnimationTemplates, FaultyControllerRecordIsRefusedByTheAnimator) {
    Testing::Harness h;
    // The exit time flag gives the transition a reason to fire, which leaves the missing target
    // state as the fault under test.
    Write(h.GetPaths().resources / "bad.record.json", R"({"record": "AnimatorController", "fields": {
        "name": "bad", "states": [{"name": "A", "length": 1}], "transitions": [{"from": "A", "to": "Nowhere", "hasExitTime": true}]}})");
    ComponentRegistry components;
    RecordRegistry records;
    RegisterAnimationComponents(components);
    RegisterAnimationRecords(records);
    Content content(h.GetWorld(), components, records);
    const ObjectTemplate t = ObjectTemplate::Parse(R"({"name": "X", "components": [{"type": "Animator", "fields": {"controller": "bad"}}]})",
                                                   "X", "X.template.json");
    GameObject* copy = content.Instantiate(t);
    ASSERT_NE(copy, nullptr);
    // A refused record does not stop the object from being built: the copy exists and its Animator
    // simply has no controller.
    EXPECT_EQ(copy->GetComponent<Animator>()->Controller(), nullptr);
    EXPECT_TRUE(h.Logs().Contains("unknown state 'Nowhere'", LogLevel::Error));
    copy->GetComponent<Animator>()->Advance(1.0f);  // harmless without a controller
}

}  // namespace
