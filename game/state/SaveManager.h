/*
 * Holds the current player save, loaded on first use, and passes its change signals on through
 * signals of its own. Load replaces the record and attaches the relays to the new one, so
 * listeners registered here keep working across a reload, while those attached to the old record
 * are dropped.
 */
#pragma once
// The save manager (see ISaveManager), with the save provider by injection.

#include "engine/inject/Injector.h"
#include "game/state/ISaveManager.h"
#include "game/state/ISaveProvider.h"

namespace QuenbyKids::Molari::Saving {

class SaveManager final : public ISaveManager {
public:
    SaveManager() = default;
    explicit SaveManager(std::shared_ptr<ISaveProvider> provider) : SaveProvider(std::move(provider)) {}

    void Inject(Engine::Inject::Injector& in) { in.Get(SaveProvider); }

    std::shared_ptr<IPlayerSave> SaveData() override;
    GameDaySignal& OnGameDayChange() override { return _onGameDayChange; }
    ChangeSignal& OnBackgroundChange() override { return _onBackgroundChange; }
    ChangeSignal& OnMoneyChange() override { return _onMoneyChange; }
    void Save() override;
    void Load() override;

    // Must be set, by constructor or Inject, before SaveData, Save or Load is called, as they use
    // it without a null check.
    std::shared_ptr<ISaveProvider> SaveProvider;

private:
    void RelayGameDay(const ToolConfigPtr& tool) { _onGameDayChange.Dispatch(tool); }
    void RelayBackground() { _onBackgroundChange.Dispatch(); }
    void RelayMoney() { _onMoneyChange.Dispatch(); }

    std::shared_ptr<IPlayerSave> _saveData;
    GameDaySignal _onGameDayChange;
    ChangeSignal _onBackgroundChange;
    ChangeSignal _onMoneyChange;
};

}  // namespace QuenbyKids::Molari::Saving
