/*
 * Provides a ready base for tool fakes, so that a test need not implement the whole tool
 * interface. The overrides return neutral values and the setters ignore what they are given; only
 * the name can be chosen, through the constructor.
 */
#pragma once
// A tool record (or an inner tool's, by `Record`) with every field empty or off: a test's
// tool overrides only what it shows.

#include <memory>
#include <span>
#include <string>
#include <utility>

#include "game/state/IToolConfigModel.h"

namespace StateTests {

// Record must be default constructible and declare all these virtual methods, since each override
// fails to compile without a match in the base.
template <class Record = QuenbyKids::Molari::Core::Config::IToolConfigModel>
class PlainToolConfig : public Record {
public:
    explicit PlainToolConfig(std::string name = {}) : name_(std::move(name)) {}

    const std::string& Name() const override { return name_; }
    const std::string& SoundKey() const override { return empty_; }
    std::span<const QuenbyKids::Molari::Core::Config::ToolSkin> Skins() const override { return {}; }
    const Engine::AssetRef<Engine::ObjectTemplate>& Minigame() const override { return noMinigame_; }
    bool IsWindowTool() const override { return false; }
    std::int32_t TotalCuresToUnlock() const override { return 0; }
    bool IsSecondTool() const override { return false; }
    bool IsContinousSound() const override { return false; }
    bool IsSoundOnEnd() const override { return false; }
    bool IsSoundOnTake() const override { return false; }
    std::int32_t Number() const override { return 0; }
    std::shared_ptr<QuenbyKids::Molari::Core::IInteractionsHandler> InteractionHandler() const override { return nullptr; }
    // The handler is dropped, so InteractionHandler still returns null after a call; a fake that
    // needs one must override both.
    void SetInteractionHandler(std::shared_ptr<QuenbyKids::Molari::Core::IInteractionsHandler>) const override {}
    std::span<const QuenbyKids::Molari::Core::DiseaseConfigPtr> DiseasesToCure() const override { return {}; }
    void InitHandler(QuenbyKids::Molari::Core::IInteractionHandlerSource&) const override {}

private:
    std::string name_;
    // SoundKey and Minigame return references, so their empty values have to be members that live
    // as long as the object.
    std::string empty_;
    Engine::AssetRef<Engine::ObjectTemplate> noMinigame_;
};

}  // namespace StateTests
