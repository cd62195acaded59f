#pragma once
// One disease stage: where it sits, how many places get it, what curing it
// takes and which stage follows it. Treatment code compares stages by identity
// (the same record object), never by name.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/content/AssetRef.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Sprite.h"
#include "game/shell/SignalPayloads.h"
#include "game/state/IInteractionConfig.h"
#include "game/state/InteractionRecieverPlace.h"

namespace QuenbyKids::Molari::Core::Config {

class IDiseaseConfigModel {
public:
    virtual ~IDiseaseConfigModel() = default;
    virtual const std::string& Name() const = 0;
    virtual const Engine::AssetRef<Engine::Sprite>& Sprite() const = 0;
    // At most this many places get the stage; 0 or less places none.
    virtual std::int32_t MaxAmount() const = 0;
    virtual bool IsResetable() const = 0;
    virtual bool IsForReplaced() const = 0;
    virtual bool IsToolSnapToReciever() const = 0;
    virtual bool IsDisappearsDuringHeal() const = 0;
    // Sent as the analytics parameter "zone_N".
    virtual std::int32_t Number() const = 0;
    // The stage that follows this one once cured; null ends the chain.
    virtual DiseaseConfigPtr NextDisease() const = 0;
    virtual InteractionRecieverPlace DiseasePlace() const = 0;
    virtual std::shared_ptr<const IInteractionConfig> InteractionConfig() const = 0;
    // Optional animated look made over the place; empty when none.
    virtual const Engine::AssetRef<Engine::ObjectTemplate>& Animation() const = 0;
};

}  // namespace QuenbyKids::Molari::Core::Config
