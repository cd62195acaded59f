/*
 * Lays out the tool skins as a grid, one column per tool and one row per skin index, and handles
 * the choice of a skin. Init creates the cells, fills them from the tools and the save and listens
 * to their clicks. A click clears the tool's other marks, tells the listeners, saves the index,
 * marks the cell and plays an effect on it. The cell list is shared by these steps and is emptied
 * when the view goes.
 */
#include "game/menus/panels/CustomizeToolsView.h"

#include <algorithm>

#include "engine/animation/ParticleSystem.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Transform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "framework/services/StaticState.h"
#include "game/menus/panels/CustomizeItemSlot.h"
#include "game/state/IToolConfigModel.h"

namespace QuenbyKids::Molari::UI::Views {

void CustomizeToolsView::Describe(Engine::FieldVisitor& v) {
    v.Field("_customizeSlotPrefab", _customizeSlotPrefab).Field("_slotParent", _slotParent).Field("_chooseSkinEffect", _chooseSkinEffect);
}

void CustomizeToolsView::OnViewCreated() {
    // Keeps the effect quiet until a skin is chosen.
    if (auto* effect = _chooseSkinEffect.Get()) effect->Stop(true);
}

void CustomizeToolsView::OnViewDestroy() { ForgetSlots(); }

// Removes this view's listener from the cells and drops the pointers, but does not destroy the
// cell objects; Init does that itself.
void CustomizeToolsView::ForgetSlots() {
    for (CustomizeItemSlot* slot : _slots) slot->OnSlotClick().RemoveListener(this, &CustomizeToolsView::OnClick);
    _slots.clear();
}

void CustomizeToolsView::Init(std::shared_ptr<Saving::ISaveManager> saveManager,
                              std::shared_ptr<const Core::Config::IToolsConfigModel> toolsConfigModel, bool /*isRewardSkinsClosed*/) {
    _saveManager = std::move(saveManager);
    _toolsConfigModel = std::move(toolsConfigModel);
    const auto tools = _toolsConfigModel != nullptr ? _toolsConfigModel->Tools()
                                                    : std::span<const std::shared_ptr<const Core::Config::IToolConfigModel>>{};
    // The tool with the most skins decides how many rows are needed.
    std::size_t mostSkins = 0;
    for (const auto& tool : tools) mostSkins = std::max(mostSkins, tool->Skins().size());

    // A rebuild drops the old cells' listeners; their objects go too.
    for (CustomizeItemSlot* slot : _slots) GetWorld().Destroy(slot->GetGameObject());
    // Empties the list as well, so the cell numbers computed below start from 0 again.
    ForgetSlots();

    // The constants are lower limits: fewer tools or skins leave empty cells, while more of them
    // widen or lengthen the grid. So the tool number stays below the column count and the skin
    // number below the row count.
    _columns = std::max<std::int32_t>(COLUMNS_COUNT, static_cast<std::int32_t>(tools.size()));
    const std::int32_t rows = std::max<std::int32_t>(MIN_ROWS_COUNT, static_cast<std::int32_t>(mostSkins));
    Engine::GameObject* parent = _slotParent.Get();
    // Tools form columns only with one column count of cells to a row.
    if (auto* grid = parent != nullptr ? parent->GetComponent<Engine::GridLayoutGroup>() : nullptr) {
        grid->SetConstraint(Engine::GridConstraint::FixedColumnCount);
        grid->SetConstraintCount(_columns);
    }
    Engine::Content* content = Brenk::StaticState::GetContent();
    if (!_customizeSlotPrefab || content == nullptr) {
        Engine::Log::Error("CustomizeToolsView: no cell template; the skin grid stays empty");
        return;
    }
    _slots.reserve(static_cast<std::size_t>(_columns * rows));
    for (std::int32_t i = 0; i < _columns * rows; ++i) {
        Engine::GameObject* copy = content->Instantiate(*_customizeSlotPrefab.asset, parent);
        auto* slot = copy != nullptr ? copy->GetComponent<CustomizeItemSlot>() : nullptr;
        if (slot == nullptr) {
            Engine::Log::Error("CustomizeToolsView: the cell template has no CustomizeItemSlot");
            if (copy != nullptr) GetWorld().Destroy(*copy);
            // Later calls then find no cells rather than a partly filled grid.
            ForgetSlots();
            return;
        }
        _slots.push_back(slot);
    }
    // Marks the cells that receive a skin, so that the remaining ones can be set up as empty at
    // the end.
    std::vector<bool> used(_slots.size(), false);
    auto save = _saveManager != nullptr ? _saveManager->SaveData() : nullptr;
    for (std::size_t t = 0; t < tools.size(); ++t) {
        const auto& tool = *tools[t];
        const auto skins = tool.Skins();
        // Without a save the first skin of each tool is marked.
        const std::int32_t chosen = save != nullptr ? save->GetToolAppearanceIndex(tool.Name()) : 0;
        // A saved index outside the skins reads as the first skin.
        const std::int32_t checked = chosen >= 0 && static_cast<std::size_t>(chosen) < skins.size() ? chosen : 0;
        for (std::size_t s = 0; s < skins.size(); ++s) {
            // Cells are numbered row by row. With 5 columns, skin 3 of tool 2 lands in cell 2 + 3
            // * 5 = 17, which is column 2 of row 3, counting from 0.
            const std::size_t cell = t + s * static_cast<std::size_t>(_columns);
            // The cell keeps a pointer to the skin, not a copy of it.
            _slots[cell]->InitSlot(&skins[s], tool.Name(), static_cast<std::int32_t>(s), static_cast<std::int32_t>(s) == checked);
            _slots[cell]->OnSlotClick().AddListener(this, &CustomizeToolsView::OnClick);
            used[cell] = true;
        }
    }
    // Cells below a tool's last skin and in columns without a tool become empty ones, which ignore
    // clicks and get no listener. With 5 columns and 3 rows, tools with 2, 1 and 3 skins fill 6 of
    // the 15 cells and leave 9 empty.
    for (std::size_t i = 0; i < _slots.size(); ++i)
        if (!used[i]) _slots[i]->InitSlot(nullptr, std::string(), -1, false);
}

void CustomizeToolsView::Toggle(bool show) {
    // The object changes state before the signal goes out, so listeners of OnOpen find the panel
    // active and those of OnClose find it inactive.
    GetGameObject().SetActive(show);
    if (show)
        OnOpen.Dispatch();
    else
        OnClose.Dispatch();
}

void CustomizeToolsView::RefreshSlots() {
    for (CustomizeItemSlot* slot : _slots) slot->RefreshSlot();
}

void CustomizeToolsView::OnClick(std::string toolName, std::int32_t index, ContentType type) { OnSuccessClick(toolName, index, type); }

void CustomizeToolsView::OnSuccessClick(const std::string& toolName, std::int32_t index, ContentType type) {
    // Cells of other tools keep their marks, since each tool has its own chosen skin. The clicked
    // cell is left out here and marked further down.
    for (CustomizeItemSlot* slot : _slots)
        if (slot->ToolName() == toolName && slot->AppearanceIndex() != index) slot->SetChecked(false);
    // Dispatched before the save is changed: a listener that reads the tool's index from the save
    // at this point still gets the previous one. The new index is not among the arguments.
    OnSuccessSkinChange.Dispatch(toolName, type);
    if (_saveManager != nullptr) {
        _saveManager->SaveData()->AddAppearanceSave(toolName, index);
        // Written at once, so the choice does not depend on the panel being closed first.
        _saveManager->Save();
    }
    // The signal carries a name and an index but no cell, so the clicked cell is searched for by
    // both. If none matches, the choice is still saved but nothing is marked.
    CustomizeItemSlot* clicked = nullptr;
    for (CustomizeItemSlot* slot : _slots)
        if (slot->ToolName() == toolName && slot->AppearanceIndex() == index) clicked = slot;
    if (clicked == nullptr) return;
    clicked->SetChecked(true);
    if (auto* effect = _chooseSkinEffect.Get()) {
        // The effect object is shared by the cells, so it is moved to the clicked one before it
        // plays.
        effect->GetGameObject().GetTransform().SetPosition(clicked->GetGameObject().GetTransform().Position());
        // Stopped before Play, so a choice made while the effect is still running starts it again
        // at the new cell.
        effect->Stop(true);
        effect->Play();
    }
}

}  // namespace QuenbyKids::Molari::UI::Views
