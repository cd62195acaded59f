/*
 * Answers the tool questions from authored fields, with fixed answers for what an inner tool
 * lacks. A derived record passes its visitor to DescribeTool and chooses its handler in
 * InitHandler; OnAfterRead then has to run before the stages can be asked for. The handler is the
 * only state that changes through a const record.
 */
#pragma once
// The base of the inner window's tool records: no skins, sounds, mini-game or
// number; it cures window diseases.

#include <vector>

#include "engine/content/FieldVisitor.h"
#include "game/state/IInnerWindowToolConfigModel.h"
#include "game/state/WindowDiseaseConfigModel.h"

namespace QuenbyKids::Molari::Core::Config {

class InnerWindowToolConfigModel : public IInnerWindowToolConfigModel {
public:
    const std::string& Name() const override { return _name; }
    const std::string& SoundKey() const override;
    std::span<const ToolSkin> Skins() const override { return {}; }
    const Engine::AssetRef<Engine::ObjectTemplate>& Minigame() const override;
    bool IsWindowTool() const override { return false; }
    std::int32_t TotalCuresToUnlock() const override { return _totalCuresToUnlock; }
    bool IsSecondTool() const override { return _isSecondTool; }
    bool IsContinousSound() const override { return false; }
    bool IsSoundOnEnd() const override { return false; }
    bool IsSoundOnTake() const override { return false; }
    std::int32_t Number() const override { return 0; }
    // Null before a handler is set, and again once its last owner has let go.
    std::shared_ptr<IInteractionsHandler> InteractionHandler() const override { return handler_.lock(); }
    // Const because records are shared as pointers to const; storing the handler here does not
    // keep it alive.
    void SetInteractionHandler(std::shared_ptr<IInteractionsHandler> handler) const override { handler_ = handler; }
    std::span<const DiseaseConfigPtr> DiseasesToCure() const override { return diseases_; }
    std::span<const Engine::AssetRef<Engine::ObjectTemplate>> Appearances() const override { return _appearances; }

    void OnAfterRead();

protected:
    void DescribeTool(Engine::FieldVisitor& v);

private:
    // Watched, not held: see ToolConfigModel.
    mutable std::weak_ptr<IInteractionsHandler> handler_;
    std::string _name;
    std::vector<Engine::AssetRef<Engine::ObjectTemplate>> _appearances;
    std::int32_t _totalCuresToUnlock = 0;
    bool _isSecondTool = false;
    std::vector<Engine::AssetRef<WindowDiseaseConfigModel>> _diseasesToCure;
    // Built from _diseasesToCure by OnAfterRead and empty until then; a rebuild invalidates spans
    // that DiseasesToCure gave out earlier.
    std::vector<DiseaseConfigPtr> diseases_;
};

}  // namespace QuenbyKids::Molari::Core::Config
