/*
 * Serves one record through two interfaces. The asset supplies the name, sprite, amount, next
 * disease, interaction and animation, which Describe passes to the visitor; the other answers are
 * constants in the accessors.
 */
#pragma once
// A disease of the throat's inner window. Its place, flags and number are
// fixed by the class, whatever the asset holds.

#include "engine/content/FieldVisitor.h"
#include "game/state/IDiseaseConfigModel.h"
#include "game/state/IWindowDiseaseConfigModel.h"
#include "game/state/InteractionConfig.h"

namespace QuenbyKids::Molari::Core::Config {

class WindowDiseaseConfigModel : public IDiseaseConfigModel, public IWindowDiseaseConfigModel {
public:
    const std::string& Name() const override { return _name; }
    const Engine::AssetRef<Engine::Sprite>& Sprite() const override { return _sprite; }
    std::int32_t MaxAmount() const override { return _maxAmount; }
    bool IsResetable() const override { return true; }
    bool IsForReplaced() const override { return false; }
    bool IsToolSnapToReciever() const override { return false; }
    bool IsDisappearsDuringHeal() const override { return true; }
    // Records of this class all answer 0, so the number cannot tell them apart.
    std::int32_t Number() const override { return 0; }
    // Hands the stored pointer out as the interface type. The reference itself is to this same
    // class, so a chain of next diseases stays among window diseases.
    DiseaseConfigPtr NextDisease() const override { return _nextDisease.asset; }
    InteractionRecieverPlace DiseasePlace() const override { return InteractionRecieverPlace::INNER_WINDOW; }
    std::shared_ptr<const IInteractionConfig> InteractionConfig() const override { return _interactionConfig.asset; }
    const Engine::AssetRef<Engine::ObjectTemplate>& Animation() const override { return _animation; }

    void Describe(Engine::FieldVisitor& v) {
        v.Field("_name", _name).Field("_sprite", _sprite).Field("_maxAmount", _maxAmount);
        v.Field("_nextDisease", _nextDisease).Field("_interactionConfig", _interactionConfig).Field("_animation", _animation);
    }

private:
    std::string _name;
    Engine::AssetRef<Engine::Sprite> _sprite;
    std::int32_t _maxAmount = 0;
    Engine::AssetRef<WindowDiseaseConfigModel> _nextDisease;
    // The Config qualifier is needed: inside this class the plain name InteractionConfig finds the
    // accessor above, not the type.
    Engine::AssetRef<Config::InteractionConfig> _interactionConfig;
    Engine::AssetRef<Engine::ObjectTemplate> _animation;
};

}  // namespace QuenbyKids::Molari::Core::Config
