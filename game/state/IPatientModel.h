#pragma once
// A patient of the day: the configured portrait and keys joined with what the
// patient generator chose for this visit, and the patient's cooldown.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/Sprite.h"
#include "game/shell/SignalPayloads.h"
#include "game/state/ContentType.h"
#include "game/state/StepTypes.h"
#include "game/state/TimeStamp.h"

namespace QuenbyKids::Molari::Core::Config {
class IToolConfigModel;
}

namespace QuenbyKids::Molari::Core::Models {

using ToolConfigPtr = std::shared_ptr<const Config::IToolConfigModel>;

class IPatientModel {
public:
    virtual ~IPatientModel() = default;
    virtual const Engine::AssetRef<Engine::Sprite>& Sprite() const = 0;
    // Localization key of the name; key of the cooldown time stamp in the save.
    virtual const std::string& NameKey() const = 0;
    virtual const std::string& SoundKey() const = 0;
    // The end of the cooldown on the local clock; a past date means none.
    virtual TimeStamp::Date CooldownTime() const = 0;
    virtual void SetCooldownTime(TimeStamp::Date end) = 0;
    virtual std::span<const ToolConfigPtr> Tools() const = 0;
    // Entries may be null.
    virtual std::span<const DiseaseConfigPtr> Diseases() const = 0;
    virtual std::span<const StepTypes> Steps() const = 0;
    virtual const std::string& AssetKey() const = 0;
    virtual ContentType Type() const = 0;
    // Set by SetCooldown, cleared by SetTools; nothing reads it.
    virtual bool NeedToReboot() const = 0;
    virtual std::int32_t Order() const = 0;
    // Cooldown ends `minutes` from now on the local clock.
    virtual void SetCooldown(float minutes) = 0;
    virtual void SetTools(std::vector<ToolConfigPtr> tools) = 0;
};

}  // namespace QuenbyKids::Molari::Core::Models
