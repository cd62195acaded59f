#pragma once
// The rating prompt: leaving "test" it would redirect to "RateMeScene". Only
// phones and the editor may show it, and only when that scene is in the
// build; its dialog and completion come with that scene.

#include <string>
#include <vector>

#include "framework/scenes/SceneOfferBase.h"

namespace Brenk {

class RateMeOffer final : public SceneOfferBase {
public:
    static constexpr const char* kMarkName = "Brenk.RateMeOffer";
    static constexpr const char* kScene = "RateMeScene";

    int priority() override { return 50; }
    std::string OfferScene() override { return kScene; }
    std::vector<std::string> ScenesList() override { return {"test"}; }
    bool IsEmpty() override;
};

}  // namespace Brenk
