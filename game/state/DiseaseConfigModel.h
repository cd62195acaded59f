/*
 * Keeps one stage as plain fields behind a read-only interface. Describe lets a visitor reach
 * those fields, and the getters then report whatever they hold. Records link to one another
 * through _nextDisease, which forms the chain of stages.
 */
#pragma once
// A disease stage of a tooth, a cheek or the floor, as authored content.

#include "engine/content/FieldVisitor.h"
#include "game/state/IDiseaseConfigModel.h"
#include "game/state/InteractionConfig.h"

namespace QuenbyKids::Molari::Core::Config {

class DiseaseConfigModel : public IDiseaseConfigModel {
public:
    const std::string& Name() const override { return _name; }
    const Engine::AssetRef<Engine::Sprite>& Sprite() const override { return _sprite; }
    std::int32_t MaxAmount() const override { return _maxAmount; }
    bool IsResetable() const override { return _isResetable; }
    bool IsForReplaced() const override { return _isReplaceTooth; }
    bool IsToolSnapToReciever() const override { return _isToolSnapToReciever; }
    bool IsDisappearsDuringHeal() const override { return _isDisappearsDuringHealing; }
    std::int32_t Number() const override { return _number; }
    // Unwraps the reference to the record itself, because stages are compared by identity.
    DiseaseConfigPtr NextDisease() const override { return _nextDisease.asset; }
    InteractionRecieverPlace DiseasePlace() const override { return _diseasePlace; }
    std::shared_ptr<const IInteractionConfig> InteractionConfig() const override { return _interactionConfig.asset; }
    const Engine::AssetRef<Engine::ObjectTemplate>& Animation() const override { return _animation; }

    void Describe(Engine::FieldVisitor& v);

private:
    std::string _name;
    Engine::AssetRef<Engine::Sprite> _sprite;
    // The Config:: prefix is needed: inside this class the plain name InteractionConfig finds the
    // getter, not the type.
    Engine::AssetRef<Config::InteractionConfig> _interactionConfig;
    // Left at 0, the stage is placed nowhere.
    std::int32_t _maxAmount = 0;
    // This flag and _isDisappearsDuringHealing start true; the other two start false.
    bool _isResetable = true;
    bool _isReplaceTooth = false;
    bool _isDisappearsDuringHealing = true;
    bool _isToolSnapToReciever = false;
    InteractionRecieverPlace _diseasePlace = InteractionRecieverPlace::NONE;
    Engine::AssetRef<DiseaseConfigModel> _nextDisease;
    Engine::AssetRef<Engine::ObjectTemplate> _animation;
    std::int32_t _number = 0;
};

}  // namespace QuenbyKids::Molari::Core::Config
