#pragma once
// The figure choice at a pit: the pit's figure on a random button and different
// decoys on the others. A wrong figure shakes its button and keeps the panel; the
// right one hides it and sends the plate off from that button.

#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "game/runner/ui/IPlatesPanel.h"
#include "game/runner/ui/IUIBasic.h"
#include "game/runner/views/RunnerPitType.h"

namespace QuenbyKids::Molari::Core::Services {
class IRandomSource;
}

namespace QuenbyKids::Runner::UI {

class IPlatesPanelListener;
class PlateButton;

class PlatesPanel : public Engine::Component, public IPlatesPanel, public IUIBasic {
public:
    void Show(Views::RunnerPitType type) override;
    // A listener that is a component is not called once it is destroyed.
    void Subscribe(IPlatesPanelListener* listener) override;
    int PlateCount() const override { return static_cast<int>(allButtons_.size()); }
    void OnClick(PlateButton& button, Engine::Vec2 startPoint);
    void Hide() override;
    void Show() override;

    // The draws of the panel; a seeded source of its own unless set.
    void SetRandomSource(std::shared_ptr<QuenbyKids::Molari::Core::Services::IRandomSource> random) { random_ = std::move(random); }
    Views::RunnerPitType CorrectPlate() const { return correctPlate_; }

protected:
    void Awake() override;

private:
    QuenbyKids::Molari::Core::Services::IRandomSource& Random();

    std::vector<Engine::Ref<PlateButton>> allButtons_;
    IPlatesPanelListener* Listener() const;

    IPlatesPanelListener* listener_ = nullptr;
    Engine::Ref<Engine::Component> listenerLife_;
    bool listenerIsComponent_ = false;
    Views::RunnerPitType correctPlate_ = Views::RunnerPitType::NONE;
    std::shared_ptr<QuenbyKids::Molari::Core::Services::IRandomSource> random_;
};

}  // namespace QuenbyKids::Runner::UI
