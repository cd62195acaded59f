#pragma once
// The base of the main tools' records (hold, scrub, swipe and window tools).
// Records are shared read-only content; the interaction handler is the one
// piece of run-time state: it belongs to the running treatment scene, so the
// record only watches it and reads null once the scene let it go.

#include <vector>

#include "engine/content/FieldVisitor.h"
#include "game/state/DiseaseConfigModel.h"
#include "game/state/IToolConfigModel.h"

namespace QuenbyKids::Molari::Core::Config {

class ToolConfigModel : public IToolConfigModel {
public:
    const std::string& Name() const override { return _name; }
    const std::string& SoundKey() const override { return _soundKey; }
    std::span<const ToolSkin> Skins() const override { return _skins; }
    const Engine::AssetRef<Engine::ObjectTemplate>& Minigame() const override { return _minigame; }
    bool IsWindowTool() const override { return false; }
    std::int32_t TotalCuresToUnlock() const override { return _totalCuresToUnlock; }
    bool IsSecondTool() const override { return _isSecondTool; }
    bool IsContinousSound() const override { return _isContinousSound; }
    bool IsSoundOnEnd() const override { return _isSoundOnEnd; }
    bool IsSoundOnTake() const override { return _isSoundOnTake; }
    std::int32_t Number() const override { return _number; }
    std::shared_ptr<IInteractionsHandler> InteractionHandler() const override { return handler_.lock(); }
    void SetInteractionHandler(std::shared_ptr<IInteractionsHandler> handler) const override { handler_ = handler; }
    std::span<const DiseaseConfigPtr> DiseasesToCure() const override { return diseases_; }

    // Fills the interface's view of the stored stages; run once after reading.
    void OnAfterRead();

protected:
    void DescribeTool(Engine::FieldVisitor& v);

private:
    mutable std::weak_ptr<IInteractionsHandler> handler_;
    std::string _name;
    std::string _soundKey;
    bool _isContinousSound = false;
    bool _isSoundOnEnd = false;
    std::vector<ToolSkin> _skins;
    Engine::AssetRef<Engine::ObjectTemplate> _minigame;
    std::vector<Engine::AssetRef<DiseaseConfigModel>> _diseasesToCure;
    std::int32_t _totalCuresToUnlock = 0;
    bool _isSecondTool = false;
    bool _isSoundOnTake = false;
    std::int32_t _number = 0;
    std::vector<DiseaseConfigPtr> diseases_;
};

}  // namespace QuenbyKids::Molari::Core::Config
