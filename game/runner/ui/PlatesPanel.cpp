/*
 * Deals a pit's figure and its decoys out to the buttons, then judges the clicks they send back.
 * Awake gathers the buttons and gives each a pointer to the panel, Show(type) stores the right
 * figure in correctPlate_, and OnClick compares against it before telling the listener. Draws come
 * from one random source, made on first use if none was set.
 */
#include "game/runner/ui/PlatesPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "game/runner/model/RandomDraws.h"
#include "game/runner/ui/IPlatesPanelListener.h"
#include "game/runner/ui/PlateButton.h"
#include "game/state/SeededRandomSource.h"

namespace QuenbyKids::Runner::UI {

using Views::RunnerPitType;

void PlatesPanel::Awake() {
    std::vector<PlateButton*> found;
    GetGameObject().GetComponentsInChildren(found, true);
    allButtons_.clear();
    for (PlateButton* button : found) {
        button->SetPanel(this);
        allButtons_.push_back(button->SelfRef<PlateButton>());
    }
    Hide();
}

QuenbyKids::Molari::Core::Services::IRandomSource& PlatesPanel::Random() {
    if (!random_) random_ = std::make_shared<QuenbyKids::Molari::Core::Services::SeededRandomSource>();
    return *random_;
}

void PlatesPanel::Show(RunnerPitType type) {
    Show();
    correctPlate_ = type;
    const int count = static_cast<int>(allButtons_.size());
    if (count == 0) return;
    // This draw comes before the decoy draws. A source with a fixed sequence gives the same layout
    // only while that order stays.
    const int correct = Models::RandomDraws::Int(Random(), 0, count);

    // Shuffles by giving each other figure a random key and sorting on the keys, so no decoy
    // appears twice and none equals the right figure.
    std::vector<std::pair<float, RunnerPitType>> decoys;
    for (int v = static_cast<int>(RunnerPitType::NONE) + 1; v < static_cast<int>(RunnerPitType::LAST); ++v)
        if (static_cast<RunnerPitType>(v) != type) decoys.emplace_back(Random().Value(), static_cast<RunnerPitType>(v));
    std::sort(decoys.begin(), decoys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    for (int i = 0; i < count; ++i) {
        PlateButton* button = allButtons_[static_cast<std::size_t>(i)].Get();
        if (button == nullptr) continue;
        if (i == correct) {
            button->Show(type);
        } else if (i < static_cast<int>(decoys.size())) {
            // The decoy is picked by button index, so the one at the right button's index goes
            // unused. With four buttons and correct = 2, buttons 0, 1 and 3 take decoys 0, 1 and
            // 3.
            button->Show(decoys[static_cast<std::size_t>(i)].second);
        } else {
            // More buttons than figures would repeat one; the extra button stays out of the choice.
            Engine::Log::Error(fmt::format("PlatesPanel '{}': {} buttons, more than the figures", GetGameObject().Name(), count));
            button->GetGameObject().SetActive(false);
        }
    }
}

void PlatesPanel::Subscribe(IPlatesPanelListener* listener) {
    listener_ = listener;
    auto* component = dynamic_cast<Engine::Component*>(listener);
    listenerIsComponent_ = component != nullptr;
    listenerLife_ = component != nullptr ? component->SelfRef() : Engine::Ref<Engine::Component>{};
}

IPlatesPanelListener* PlatesPanel::Listener() const {
    // The flag tells a destroyed component from a listener that never was one, since the life
    // reference is empty in both cases. A listener of the second kind must outlive its
    // subscription.
    return listenerIsComponent_ && !listenerLife_ ? nullptr : listener_;
}

void PlatesPanel::OnClick(PlateButton& button, Engine::Vec2 startPoint) {
    const RunnerPitType type = button.PitType();
    if (type != correctPlate_) {
        if (auto* listener = Listener()) listener->SelectWrongPlate(type);
        button.ShowWrong();
        return;
    }
    // Hidden before the listener is told, so a listener that shows the panel again during the call
    // leaves it visible.
    Hide();
    if (auto* listener = Listener()) listener->SelectPlate(type, startPoint);
}

void PlatesPanel::Hide() { GetGameObject().SetActive(false); }

void PlatesPanel::Show() { GetGameObject().SetActive(true); }

}  // namespace QuenbyKids::Runner::UI
