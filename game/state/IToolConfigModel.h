#pragma once
// One tool: its sounds, skins, optional mini-game, the disease stages it cures,
// when it unlocks, and the interaction handler that treats with it. The class
// of the record, not a field, decides the handler (InitHandler).

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/content/AssetRef.h"
#include "engine/content/ObjectTemplate.h"
#include "game/shell/SignalPayloads.h"
#include "game/state/IInteractionHandlerSource.h"
#include "game/state/ToolSkin.h"

namespace QuenbyKids::Molari::Core::Config {

class IToolConfigModel {
public:
    virtual ~IToolConfigModel() = default;
    // The tool's identity: key of its skin choice, upgrade level and upgrade record.
    virtual const std::string& Name() const = 0;
    // Names the tool's sound; empty is silent.
    virtual const std::string& SoundKey() const = 0;
    virtual std::span<const ToolSkin> Skins() const = 0;
    // Optional mini-game panel template started after the tool's cure.
    virtual const Engine::AssetRef<Engine::ObjectTemplate>& Minigame() const = 0;
    virtual bool IsWindowTool() const = 0;
    virtual std::int32_t TotalCuresToUnlock() const = 0;
    virtual bool IsSecondTool() const = 0;
    virtual bool IsContinousSound() const = 0;
    virtual bool IsSoundOnEnd() const = 0;
    virtual bool IsSoundOnTake() const = 0;
    // The analytics parameter "item_N".
    virtual std::int32_t Number() const = 0;
    // The handler set by the last InitHandler, while its scene holds it; null otherwise.
    virtual std::shared_ptr<IInteractionsHandler> InteractionHandler() const = 0;
    virtual void SetInteractionHandler(std::shared_ptr<IInteractionsHandler> handler) const = 0;
    // The stages this tool treats (compared by identity).
    virtual std::span<const DiseaseConfigPtr> DiseasesToCure() const = 0;
    // Takes the handler of the record's class from the treatment scene's context.
    virtual void InitHandler(IInteractionHandlerSource& context) const = 0;
};

}  // namespace QuenbyKids::Molari::Core::Config
